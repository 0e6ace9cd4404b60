#pragma once
// Forward declarations of the JSON document model, for headers that only pass nodes around.

#include <cstdint>
#include <memory>

namespace bc {

enum class JType : std::int32_t;

class JToken;
class JNone;
class JNull;
class JValue;
class JBool;
template <class T> class JNumber;
using JInt = JNumber<std::int32_t>;
using JLong = JNumber<std::int64_t>;
using JFloat = JNumber<float>;
using JDouble = JNumber<double>;
class JString;
class JCollection;
class JObject;
class JArray;
class IToJson;

class JsonReader;
class JsonWriter;
class JsonException;
class JInvalidTypeException;
class JIndexOutOfRangeException;

// Nodes are shared: one node may sit in several containers, and a read hands out the node itself.
using JTokenPtr = std::shared_ptr<JToken>;
using JValuePtr = std::shared_ptr<JValue>;
using JCollectionPtr = std::shared_ptr<JCollection>;
using JObjectPtr = std::shared_ptr<JObject>;
using JArrayPtr = std::shared_ptr<JArray>;

} // namespace bc
