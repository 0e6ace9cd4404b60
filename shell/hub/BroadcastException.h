#pragma once
// Describes a broadcast whose arguments do not match the listeners' signature. The hub never raises
// it itself (such broadcasts are dropped silently); Messenger::CreateBroadcastSignatureException
// builds one for callers that want to treat the mismatch as an error.

#include <stdexcept>

namespace bc {

class BroadcastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bc
