#include "framework/json/JsonTreeBuilder.h"

#include "framework/json/JArray.h"
#include "framework/json/JBool.h"
#include "framework/json/JNull.h"
#include "framework/json/JNumber.h"
#include "framework/json/JObject.h"
#include "framework/json/JString.h"
#include "framework/json/JsonReaderInline.h"
#include "framework/json/NodePool.h"

#include <iterator>
#include <optional>
#include <vector>

namespace bc {

namespace {

// Set when this thread's scratch stacks have been destroyed; a plain flag stays readable to the end.
thread_local bool t_scratchGone = false;

} // namespace

// Walks the text with the reader's own steps, in the order Read() takes them, so every error is
// raised with the same message at the same place as by the token stream. The grammar is followed
// by position rather than by a state variable: after '{' or ',' inside an object comes a name, a
// ':' and a value; after a value, a ',' or the container's end. Containers are filled from an
// explicit stack of the open ones rather than by recursion, so the depth of the text never reaches
// the call stack.
JTokenPtr JsonTreeBuilder::Build(std::string_view json) {
    JsonReader reader(json);
    if (!reader.SkipSpace()) return nullptr;

    // The containers still open, innermost last, and the children they have gathered so far: each
    // container's children wait on the scratch stack of their kind until it closes, so it is given
    // its exact size once instead of growing element by element.
    struct Scratch {
        struct Open {
            JToken* node;
            std::size_t first; // where its children start on the scratch stack of its kind
            bool isObject;
        };
        std::vector<Open> open;
        std::vector<JTokenPtr> items;         // pending array elements
        std::vector<JObject::Member> members; // pending object members
    };

    // One set per thread, kept between parses, so a parse allocates nothing but the tree itself.
    // On the way out (a parse that raised leaves pending children behind) it is emptied, and
    // given back when a very large document made it large.
    struct Release {
        Scratch& scratch;
        ~Release() {
            constexpr std::size_t KEPT = std::size_t{1} << 16;
            scratch.items.clear();
            scratch.members.clear();
            scratch.open.clear();
            if (scratch.items.capacity() > KEPT) std::vector<JTokenPtr>().swap(scratch.items);
            if (scratch.members.capacity() > KEPT) std::vector<JObject::Member>().swap(scratch.members);
        }
    };
    // A thread's own set is gone once its thread-local objects are being destroyed, and text can
    // still be parsed then (by the destructor of another one): that parse brings its own set.
    struct Kept {
        Scratch scratch;
        ~Kept() { t_scratchGone = true; }
    };
    std::optional<Scratch> own;
    Scratch* kept = nullptr;
    if (t_scratchGone) {
        kept = &own.emplace();
    } else {
        thread_local Kept perThread;
        kept = &perThread.scratch;
    }
    Scratch& scratch = *kept;
    const Release release{scratch};
    auto& open = scratch.open;
    auto& items = scratch.items;
    auto& members = scratch.members;

    const auto close = [&] {
        const Scratch::Open frame = open.back();
        open.pop_back();
        --reader.depth_;
        if (frame.isObject) {
            // A repeated name replaces the earlier member in place.
            static_cast<JObject*>(frame.node)
                ->AdoptParsed(members.data() + frame.first, members.data() + members.size());
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(frame.first), members.end());
        } else {
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(frame.first);
            static_cast<JArray*>(frame.node)
                ->items_.assign(std::make_move_iterator(first), std::make_move_iterator(items.end()));
            items.erase(first, items.end());
        }
    };
    // At a member's name: the name, the ':' and the space up to the value.
    const auto readName = [&] {
        const char quote = *reader.cur_;
        if (quote != '"' && quote != '\'') reader.FailUnexpected(reader.cur_);
        ++reader.cur_;
        members.emplace_back().name.assign(reader.ReadString(quote));
        if (!reader.SkipSpace()) reader.FailTruncated();
        if (*reader.cur_ != ':') reader.FailUnexpected(reader.cur_);
        ++reader.cur_;
        if (!reader.SkipSpace()) reader.FailTruncated();
    };

    JTokenPtr root;
    for (;;) {
        // At a value.
        JTokenPtr value;
        bool isObject = false;
        const char c = *reader.cur_;
        switch (c) {
        case '"':
        case '\'':
            ++reader.cur_;
            value = detail::json::MakeNode<JString>(JString::CopyOf{reader.ReadString(c)});
            break;
        case '{':
            ++reader.cur_;
            reader.OpenContainer(true);
            value = detail::json::MakeNode<JObject>();
            isObject = true;
            break;
        case '[':
            ++reader.cur_;
            reader.OpenContainer(false);
            value = detail::json::MakeNode<JArray>();
            break;
        case 't':
            reader.ReadLiteral("true");
            value = detail::json::MakeNode<JBool>(true);
            break;
        case 'f':
            reader.ReadLiteral("false");
            value = detail::json::MakeNode<JBool>(false);
            break;
        case 'n':
            reader.ReadLiteral("null");
            value = detail::json::MakeNode<JNull>();
            break;
        default:
            if (c != '-' && !detail::json::IsDigit(c)) reader.FailUnexpected(reader.cur_);
            reader.ReadNumber();
            switch (reader.token_) {
            case JsonToken::Int:
                value = detail::json::MakeNode<JInt>(reader.IntValue());
                break;
            case JsonToken::Long:
                value = detail::json::MakeNode<JLong>(reader.LongValue());
                break;
            case JsonToken::Float:
                value = detail::json::MakeNode<JFloat>(reader.FloatValue());
                break;
            default:
                value = detail::json::MakeNode<JDouble>(reader.DoubleValue());
                break;
            }
            break;
        }

        JToken* const node = value.get();
        if (open.empty()) {
            root = std::move(value);
        } else if (open.back().isObject) {
            members.back().value = std::move(value);
        } else {
            items.push_back(std::move(value));
        }

        if (c == '{' || c == '[') {
            open.push_back({node, isObject ? members.size() : items.size(), isObject});
            if (!reader.SkipSpace()) reader.FailTruncated();
            if (*reader.cur_ != (isObject ? '}' : ']')) {
                if (isObject) readName();
                continue;
            }
            ++reader.cur_;
            close();
        }

        // After a value: the next one, or the ends of the containers that close here.
        for (;;) {
            if (open.empty()) return root;
            if (!reader.SkipSpace()) reader.FailTruncated();
            const bool inObject = open.back().isObject;
            if (*reader.cur_ == ',') {
                ++reader.cur_;
                if (!reader.SkipSpace()) reader.FailTruncated();
                if (inObject) readName();
                break;
            }
            if (*reader.cur_ != (inObject ? '}' : ']')) reader.FailUnexpected(reader.cur_);
            ++reader.cur_;
            close();
        }
    }
}

} // namespace bc
