#include "framework/json/JsonTreeBuilder.h"

#include "framework/json/JArray.h"
#include "framework/json/JBool.h"
#include "framework/json/JNull.h"
#include "framework/json/JNumber.h"
#include "framework/json/JObject.h"
#include "framework/json/JString.h"
#include "framework/json/JsonReader.h"
#include "framework/json/NodePool.h"

#include <vector>

namespace bc {

namespace {

bool IsCollection(const JToken& token) noexcept {
    return token.IsObject() || token.IsArray();
}

} // namespace

// The token-to-node step; containers come back empty and are filled by Build.
JTokenPtr JsonTreeBuilder::Convert(const JsonReader& reader) {
    switch (reader.Token()) {
    case JsonToken::Null:
        return detail::json::MakeNode<JNull>();
    case JsonToken::String:
        return detail::json::MakeNode<JString>(JString::CopyOf{reader.StringValue()});
    case JsonToken::Boolean:
        return detail::json::MakeNode<JBool>(reader.BoolValue());
    case JsonToken::Int:
        return detail::json::MakeNode<JInt>(reader.IntValue());
    case JsonToken::Float:
        return detail::json::MakeNode<JFloat>(reader.FloatValue());
    case JsonToken::Long:
        return detail::json::MakeNode<JLong>(reader.LongValue());
    case JsonToken::Double:
        return detail::json::MakeNode<JDouble>(reader.DoubleValue());
    case JsonToken::ArrayStart:
        return detail::json::MakeNode<JArray>();
    case JsonToken::ObjectStart:
        return detail::json::MakeNode<JObject>();
    default:
        return nullptr;
    }
}

// Step by step as the description of Parse goes, with two changes of form that do not change
// the result: containers are filled from an explicit stack of the open ones rather than by
// recursion, so the depth of the text never reaches the call stack; and a container's children
// wait on a shared scratch stack until it closes, so each container is given its exact size once
// instead of growing element by element.
JTokenPtr JsonTreeBuilder::Build(std::string_view json) {
    JsonReader reader(json);
    if (!reader.Read()) return nullptr;
    JTokenPtr root = Convert(reader);
    if (!root || !IsCollection(*root)) return root;

    struct Open {
        JToken* node;
        std::size_t first; // where its children start on the scratch stack of its kind
    };
    std::vector<Open> open;
    std::vector<JTokenPtr> items;                // pending array elements
    std::vector<JObject::PendingMember> members; // pending object members
    open.reserve(32);
    items.reserve(64);
    members.reserve(64);

    // Called after the child's own slot is on the scratch stack: its children start after it.
    const auto openIfCollection = [&](JToken* child) {
        if (IsCollection(*child)) open.push_back({child, child->IsArray() ? items.size() : members.size()});
    };
    const auto close = [&] {
        const Open frame = open.back();
        open.pop_back();
        if (frame.node->IsArray()) {
            auto& target = static_cast<JArray*>(frame.node)->items_;
            target.reserve(items.size() - frame.first);
            for (std::size_t i = frame.first; i < items.size(); ++i)
                target.push_back(std::move(items[i]));
            items.resize(frame.first);
        } else {
            // A repeated name replaces the earlier member in place.
            static_cast<JObject*>(frame.node)
                ->AdoptParsed(members.data() + frame.first, members.data() + members.size());
            members.resize(frame.first);
        }
    };

    open.push_back({root.get(), 0});
    while (!open.empty()) {
        if (!reader.Read()) break;
        const JsonToken token = reader.Token();
        if (open.back().node->IsArray()) {
            if (token == JsonToken::ArrayEnd) {
                close();
                continue;
            }
            JTokenPtr value = Convert(reader);
            if (!value) break;
            JToken* const child = value.get();
            items.push_back(std::move(value));
            openIfCollection(child);
        } else {
            if (token == JsonToken::ObjectEnd) {
                close();
                continue;
            }
            if (token != JsonToken::PropertyName) continue;
            JName name(reader.StringValue());
            if (!reader.Read()) break;
            JTokenPtr value = Convert(reader);
            if (!value) break;
            JToken* const child = value.get();
            members.push_back(JObject::PendingMember{std::move(name), std::move(value)});
            openIfCollection(child);
        }
    }
    // Only reached early when the token stream ends inside a container, which the reader reports
    // as an error first; the children gathered so far still go to their containers.
    while (!open.empty())
        close();
    return root;
}

} // namespace bc
