/*
 * Every JNull writes the same null, whatever name it carries.
 */
#include "framework/json/JNull.h"

#include "framework/json/JsonWriter.h"

namespace bc {

void JNull::Write(JsonWriter& writer) const {
    writer.WriteNull();
}

} // namespace bc
