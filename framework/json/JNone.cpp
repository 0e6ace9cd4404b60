#include "framework/json/JNone.h"

#include "framework/json/JsonWriter.h"

namespace bc {

// A JNone only reaches a writer when a caller stores a lookup result; null is the nearest JSON.
void JNone::Write(JsonWriter& writer) const {
    writer.WriteNull();
}

} // namespace bc
