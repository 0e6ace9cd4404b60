#pragma once
// Raised by the hub when a listener cannot be added or removed (signature clash, empty entry).
// The failed call leaves the listener table as it was.

#include <stdexcept>

namespace bc {

class ListenerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bc
