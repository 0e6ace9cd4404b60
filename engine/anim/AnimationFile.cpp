/*
 * Turns the JSON text of a controller or a single clip into checked objects, collecting problems
 * as messages instead of stopping at the first. ParseController and ParseClip each set up a
 * FileReader over the caller's error list, parse the text into a token tree and walk it from the
 * root. Controller reads embedded clips and parameters before the states and transitions that
 * refer to them by name. The reading helpers report a problem and return an empty result so the
 * walk can go on; a finished object is handed out only if the error list has not grown.
 */
#include "engine/anim/AnimationFile.h"

#include "engine/core/JsonAccess.h"
#include "framework/json/JArray.h"
#include "framework/json/JObject.h"
#include "framework/json/JsonException.h"

#include <algorithm>
#include <initializer_list>
#include <set>

namespace bc {
namespace {

// Key and event times may sit on the clip's end despite decimal rounding.
constexpr double TIME_SLACK = 1e-6;

// Builds the dotted place used in messages: "clips.Open" and "tracks" give "clips.Open.tracks". At
// the top of the document the place is empty and the name stands alone, without a leading dot.
std::string Join(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : where + "." + std::string(name);
}

std::string Index(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

using json_access::KindOf;

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    // An offset past the end is taken as the end, which keeps the loop inside the text.
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Returns 0 to 15, or -1 for a character that is not a hex digit; ParseHexColor relies on the
// negative value to refuse the string.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<TrackValue> ParseHexColor(const std::string& s) {
    // Only these two lengths pass, so the loop below fills exactly three or four channels and
    // leaves no digit unpaired.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 1, which makes a six-digit colour opaque.
    TrackValue c{{0.0f, 0.0f, 0.0f, 1.0f}};
    for (std::size_t i = 1, channel = 0; i + 1 < s.size(); i += 2, ++channel) {
        const int hi = HexDigit(s[i]);
        const int lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Maps 0 to 255 onto 0 to 1: the pair 88 is 8 * 16 + 8 = 136, which becomes about 0.533.
        c.v[channel] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return c;
}

// One file's reading: where the problems go and the helpers that report them.
class FileReader {
public:
    // Keeps references to both arguments, so the file name and the error list must outlive the
    // reader.
    FileReader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void Error(const std::string& field, const std::string& message) {
        errors_.push_back(file_ + ": " + (field.empty() ? std::string("(document)") : field) + ": " +
                          message);
    }
    [[nodiscard]] std::size_t errorCount() const { return errors_.size(); }

    // A null result always comes with a message, whether the parser gave no token or threw a
    // JsonException, so callers need only test the pointer.
    JTokenPtr ParseText(std::string_view text) {
        try {
            JTokenPtr root = JToken::Parse(text);
            if (!root) Error("", "the file is empty");
            return root;
        } catch (const JsonException& e) {
            std::string where;
            if (e.Offset() != JsonException::NO_OFFSET) where = " at " + LineAndColumn(text, e.Offset());
            Error("", std::string("not valid JSON") + where + ": " + e.what());
        }
        return nullptr;
    }

    // Accepts a null token and reports it as "nothing", so a caller may pass on a lookup result
    // without testing it first. Array does the same.
    JObjectPtr Object(const JTokenPtr& t, const std::string& where) {
        if (t && t->IsObject()) return t->GetObject();
        Error(where, "expected an object, found " + (t ? KindOf(*t) : std::string("nothing")));
        return nullptr;
    }

    JArrayPtr Array(const JTokenPtr& t, const std::string& where) {
        if (t && t->IsArray()) return t->GetArray();
        Error(where, "expected an array, found " + (t ? KindOf(*t) : std::string("nothing")));
        return nullptr;
    }

    // Misspelt members would otherwise be silently ignored ("lenght").
    void CheckMembers(const JObject& o, const std::string& where,
                      std::initializer_list<std::string_view> known) {
        for (const JObject::Member& m : o.Members()) {
            if (m.name == "comment") continue; // a note for whoever edits the file
            if (std::find(known.begin(), known.end(), m.name) == known.end()) {
                std::string list;
                for (std::string_view k : known)
                    list += (list.empty() ? "" : ", ") + std::string(k);
                // Reading continues after this message, but the message alone is enough for the
                // finished object to be withheld.
                Error(Join(where, m.name), "unknown field (expected one of: " + list + ")");
            }
        }
    }

    // The required flag only decides whether absence is an error. A member that is present with
    // another type is reported either way, and then returns none just as an absent one does.
    std::optional<std::string> String(const JObject& o, std::string_view name, const std::string& where,
                                      bool required) {
        const JTokenPtr t = o.Find(name);
        if (!t) {
            if (required) Error(Join(where, name), "missing");
            return std::nullopt;
        }
        if (!t->IsString()) {
            Error(Join(where, name), "expected a string, found " + KindOf(*t));
            return std::nullopt;
        }
        return t->GetString();
    }

    std::optional<double> Number(const JTokenPtr& t, const std::string& field) {
        if (t && t->IsNumber())
            if (const std::optional<double> v = t->GetDouble()) return v;
        Error(field, "expected a number, found " + (t ? KindOf(*t) : std::string("nothing")));
        return std::nullopt;
    }

    // Absent: none, no error. Present: a number of at least 0.
    std::optional<double> NonNegative(const JObject& o, std::string_view name, const std::string& where) {
        const JTokenPtr t = o.Find(name);
        if (!t) return std::nullopt;
        const std::optional<double> v = Number(t, Join(where, name));
        // Written as a negated comparison so that a NaN, which compares false with everything, is
        // refused too.
        if (v && !(*v >= 0.0)) {
            Error(Join(where, name), "must not be negative, found " + t->ToString());
            return std::nullopt;
        }
        return v;
    }

    std::optional<bool> Bool(const JTokenPtr& t, const std::string& field) {
        if (t && t->IsBool()) return t->GetBool();
        Error(field, "expected true or false, found " + (t ? KindOf(*t) : std::string("nothing")));
        return std::nullopt;
    }

    std::optional<TrackValue> Value(TrackProperty property, const JTokenPtr& t, const std::string& field);
    std::shared_ptr<AnimationClip> Clip(const JTokenPtr& t, const std::string& where, std::string name);
    std::shared_ptr<AnimatorController> Controller(const JTokenPtr& t, const std::string& path,
                                                   const ClipFetcher& fetch);

private:
    std::optional<EventArgument> Argument(const JTokenPtr& t, const std::string& field);
    std::optional<Keyframe> Key(TrackProperty property, const JTokenPtr& t, const std::string& field);

    const std::string& file_;
    std::vector<std::string>& errors_;
};

// Reads one key's value in the form its property takes and packs it into the shared four-component
// TrackValue. None means the problem has been reported.
std::optional<TrackValue> FileReader::Value(TrackProperty property, const JTokenPtr& t,
                                            const std::string& field) {
    // The value passed in carries the defaults for components the file may leave out; the items
    // found overwrite it from the front. For a scale of [2, 3] the default 1, 1, 1, 0 becomes 2,
    // 3, 1, 0.
    const auto numbers = [&](std::size_t minimum, std::size_t maximum,
                             TrackValue value) -> std::optional<TrackValue> {
        const JArrayPtr a = t && t->IsArray() ? t->GetArray() : nullptr;
        const std::size_t n = a ? a->Items().size() : 0;
        if (!a || n < minimum || n > maximum) {
            Error(field, "expected " + std::to_string(minimum) +
                             (minimum == maximum ? "" : " to " + std::to_string(maximum)) + " numbers for " +
                             std::string(PropertyName(property)) + ", found " +
                             (a ? std::to_string(n) + " items" : (t ? KindOf(*t) : std::string("nothing"))));
            return std::nullopt;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::optional<double> x = Number(a->Items()[i], Index(field, i));
            if (!x) return std::nullopt;
            value.v[i] = static_cast<float>(*x);
        }
        return value;
    };
    const auto scalar = [&]() -> std::optional<TrackValue> {
        const std::optional<double> x = Number(t, field);
        if (!x) return std::nullopt;
        return TrackValue{{static_cast<float>(*x), 0.0f, 0.0f, 0.0f}};
    };
    switch (property) {
    case TrackProperty::Position:
        return numbers(2, 2, {});
    case TrackProperty::Scale:
        // A single number scales all three axes alike: 2 gives 2, 2, 2, 0.
        if (t && t->IsNumber()) {
            const std::optional<double> s = Number(t, field);
            if (!s) return std::nullopt;
            const auto f = static_cast<float>(*s);
            return TrackValue{{f, f, f, 0.0f}};
        }
        return numbers(2, 3, TrackValue{{1.0f, 1.0f, 1.0f, 0.0f}});
    case TrackProperty::Alpha:
    case TrackProperty::Fill:
        return scalar();
    case TrackProperty::Color:
        if (t && t->IsString()) {
            if (auto c = ParseHexColor(*t->GetString())) return c;
            Error(field,
                  "expected a colour like \"#ff8800\" or \"#ff8800cc\", found \"" + *t->GetString() + "\"");
            return std::nullopt;
        }
        // Three numbers leave alpha at its default of 1, the same rule as for a six-digit hex
        // colour.
        return numbers(3, 4, TrackValue{{0.0f, 0.0f, 0.0f, 1.0f}});
    case TrackProperty::Active: {
        const std::optional<bool> b = Bool(t, field);
        if (!b) return std::nullopt;
        // A flag is stored as 1 or 0 in the first component, as tracks of every property share one
        // value type.
        return TrackValue{{*b ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f}};
    }
    }
    // Each case above returns, so this is reached only for a property value that is none of them.
    return std::nullopt;
}

// Reads one [time, value] pair. For a position track, [0.5, [10, 20]] gives time 0.5 and the value
// 10, 20, 0, 0; a problem in the value is reported under index 1 of the key.
std::optional<Keyframe> FileReader::Key(TrackProperty property, const JTokenPtr& t,
                                        const std::string& field) {
    const JArrayPtr pair = t && t->IsArray() ? t->GetArray() : nullptr;
    if (!pair || pair->Items().size() != 2) {
        Error(field,
              "expected a key [time, value], found " +
                  (pair ? std::to_string(pair->Items().size()) + " items" : (t ? KindOf(*t) : "nothing")));
        return std::nullopt;
    }
    const std::optional<double> time = Number(pair->Items()[0], Index(field, 0));
    if (!time) return std::nullopt;
    if (*time < 0.0) {
        Error(Index(field, 0), "a key's time must not be negative");
        return std::nullopt;
    }
    const std::optional<TrackValue> value = Value(property, pair->Items()[1], Index(field, 1));
    if (!value) return std::nullopt;
    return Keyframe{static_cast<float>(*time), *value};
}

// The token must not be null: it is dereferenced at once, and Clip calls this only after finding
// "arg". JSON true, false, arrays and objects are refused.
std::optional<EventArgument> FileReader::Argument(const JTokenPtr& t, const std::string& field) {
    if (t->IsString()) return EventArgument(*t->GetString());
    if (t->IsNumber()) {
        // The reader records whether the number was written with a fraction.
        const std::optional<JPrimitive> v = t->GetValue();
        // An integer token stays an int, so 3 and 3.0 reach the receiving method as different
        // argument types. An integer that does not fit 32 bits, such as 2147483648, is refused
        // instead of falling through to the float case, where it could lose digits.
        if (v && (std::holds_alternative<std::int32_t>(*v) || std::holds_alternative<std::int64_t>(*v))) {
            const std::optional<std::int64_t> n = t->GetLong();
            if (n && *n >= INT32_MIN && *n <= INT32_MAX) return EventArgument(static_cast<int>(*n));
            Error(field, "integer " + t->ToString() + " is out of range");
            return std::nullopt;
        }
        if (const std::optional<double> d = t->GetDouble()) return EventArgument(static_cast<float>(*d));
    }
    Error(field, "expected an int, a float or a string, found " + KindOf(*t));
    return std::nullopt;
}

// Reads a clip object, either embedded in a controller or as a whole file. where is its place in
// the document, empty for a file of its own, and name is used when the object has no "name"
// member. It keeps going after a problem so that one run reports as many as possible.
std::shared_ptr<AnimationClip> FileReader::Clip(const JTokenPtr& t, const std::string& where,
                                                std::string name) {
    const JObjectPtr o = Object(t, where);
    if (!o) return nullptr;
    // The list may already hold messages about other clips or files, so this clip is judged by
    // whether the count grows from here.
    const std::size_t before = errorCount();
    CheckMembers(*o, where, {"name", "length", "loop", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = String(*o, "name", where, false).value_or(std::move(name));
    clip->file = file_;
    clip->field = where;
    const std::optional<double> length = NonNegative(*o, "length", where);
    if (const JTokenPtr loop = o->Find("loop")) clip->loop = Bool(loop, Join(where, "loop")).value_or(false);

    if (const JTokenPtr tracks = o->Find("tracks")) {
        const std::string field = Join(where, "tracks");
        if (const JArrayPtr list = Array(tracks, field))
            for (std::size_t i = 0; i < list->Items().size(); ++i) {
                const std::string at = Index(field, i);
                const JObjectPtr track = Object(list->Items()[i], at);
                if (!track) continue;
                CheckMembers(*track, at, {"path", "property", "keys"});
                PropertyTrack out;
                out.path = String(*track, "path", at, false).value_or("");
                const std::optional<std::string> property = String(*track, "property", at, true);
                // Without a known property the form of the key values is unknown, so the track's
                // keys cannot be checked and the rest of it is skipped.
                if (!property) continue;
                const std::optional<TrackProperty> parsed = ParseProperty(*property);
                if (!parsed) {
                    Error(Join(at, "property"),
                          "unknown property '" + *property +
                              "' (expected position, scale, alpha, color, active or fill)");
                    continue;
                }
                out.property = *parsed;
                const JTokenPtr keys = track->Find("keys");
                if (!keys) {
                    Error(Join(at, "keys"), "missing");
                    continue;
                }
                const JArrayPtr keyList = Array(keys, Join(at, "keys"));
                if (!keyList) continue;
                if (keyList->Items().empty()) Error(Join(at, "keys"), "a track needs at least one key");
                // A malformed key is reported and left out, while the keys after it are still
                // checked.
                for (std::size_t k = 0; k < keyList->Items().size(); ++k)
                    if (auto key = Key(out.property, keyList->Items()[k], Index(Join(at, "keys"), k)))
                        out.keys.push_back(*key);
                clip->tracks.push_back(std::move(out));
            }
    }

    if (const JTokenPtr events = o->Find("events")) {
        const std::string field = Join(where, "events");
        if (const JArrayPtr list = Array(events, field))
            for (std::size_t i = 0; i < list->Items().size(); ++i) {
                const std::string at = Index(field, i);
                const JObjectPtr event = Object(list->Items()[i], at);
                if (!event) continue;
                CheckMembers(*event, at, {"time", "function", "arg"});
                AnimationEvent out;
                const JTokenPtr time = event->Find("time");
                // NonNegative treats an absent member as no error, so the required time has to be
                // tested for separately.
                if (!time)
                    Error(Join(at, "time"), "missing");
                else if (auto v = NonNegative(*event, "time", at))
                    out.time = static_cast<float>(*v);
                const std::optional<std::string> function = String(*event, "function", at, true);
                if (function && function->empty()) Error(Join(at, "function"), "must name a method");
                if (function) out.function = *function;
                if (const JTokenPtr arg = event->Find("arg"))
                    if (auto a = Argument(arg, Join(at, "arg"))) out.argument = std::move(*a);
                clip->events.push_back(std::move(out));
            }
    }

    // Without a length the clip lasts until its last key or event.
    float last = 0.0f;
    // Key and event times below zero were refused above, so starting from 0 cannot hide a later
    // maximum.
    for (const PropertyTrack& track : clip->tracks)
        for (const Keyframe& k : track.keys)
            last = std::max(last, k.time);
    for (const AnimationEvent& e : clip->events)
        last = std::max(last, e.time);
    clip->length = length ? static_cast<float>(*length) : last;
    // Times are kept as floats but the length is compared as a double: a key at 0.3 is stored as
    // about 0.300000012, which would count as past a length of 0.3 without the slack.
    if (length && static_cast<double>(last) > *length + TIME_SLACK)
        Error(Join(where, "length"), "the clip has keys or events up to " + std::to_string(last) +
                                         " s, after its length of " + std::to_string(*length) + " s");
    // AnimationClip::loops() is false for such a clip, so it would play without looping; the file
    // is refused instead of its flag being quietly ignored.
    if (clip->loop && clip->length <= 0.0f)
        Error(Join(where, "loop"), "a looping clip needs a length above 0");
    // PropertyTrack::Sample searches the keys by bisection and needs them ascending, whatever
    // order the file lists them in.
    clip->SortByTime();
    return errorCount() == before ? clip : nullptr;
}

// Builds the controller in the order its references need: clips and parameters, then states, then
// transitions. Only a root that is not an object gives null here; after other problems an
// incomplete controller is still returned, and ParseController withholds it.
std::shared_ptr<AnimatorController> FileReader::Controller(const JTokenPtr& t, const std::string& path,
                                                           const ClipFetcher& fetch) {
    const JObjectPtr root = Object(t, "");
    if (!root) return nullptr;
    CheckMembers(*root, "", {"parameters", "defaultState", "states", "transitions", "clips"});
    auto controller = std::make_shared<AnimatorController>();
    controller->path = path;

    // Embedded clips, by name; each is read (and checked) even if no state uses it.
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> embedded;
    // A malformed clip stays in the list as a null pointer under its key, so that a state naming
    // it can be told apart from one naming a clip that does not exist.
    if (const JTokenPtr clips = root->Find("clips"))
        if (const JObjectPtr map = Object(clips, "clips"))
            for (const JObject::Member& m : map->Members())
                embedded.emplace_back(m.name.str(), Clip(m.value, Join("clips", m.name), m.name.str()));
    // Null means there is no such key; a pointer to an empty shared_ptr means the clip was there
    // but malformed. The search goes by the key under "clips", not by a "name" member inside the
    // clip, which may differ. The result points into embedded, so that list must not change while
    // it is in use.
    const auto findEmbedded = [&](const std::string& name) -> const std::shared_ptr<const AnimationClip>* {
        for (const auto& [n, clip] : embedded)
            if (n == name) return &clip;
        return nullptr;
    };

    // Has to come before the transitions, whose conditions are looked up in this list.
    if (const JTokenPtr params = root->Find("parameters"))
        if (const JObjectPtr map = Object(params, "parameters"))
            for (const JObject::Member& m : map->Members())
                if (auto b = Bool(m.value, Join("parameters", m.name)))
                    controller->parameters.push_back(BoolParameter{m.name.str(), *b});

    const JTokenPtr states = root->Find("states");
    const JArrayPtr stateList = states ? Array(states, "states") : nullptr;
    if (!states) Error("states", "missing");
    if (stateList && stateList->Items().empty()) Error("states", "a controller needs at least one state");
    if (stateList)
        for (std::size_t i = 0; i < stateList->Items().size(); ++i) {
            const std::string at = Index("states", i);
            const JObjectPtr s = Object(stateList->Items()[i], at);
            if (!s) continue;
            CheckMembers(*s, at, {"name", "clip", "clipFile", "speed"});
            AnimatorState state;
            const std::optional<std::string> name = String(*s, "name", at, true);
            if (!name) continue;
            if (name->empty()) Error(Join(at, "name"), "must not be empty");
            // The state being read is not in the controller yet, so a match here is an earlier
            // one.
            if (controller->FindState(*name)) Error(Join(at, "name"), "a second state named '" + *name + "'");
            state.name = *name;
            // An absent speed keeps the default of AnimatorState; 0 is accepted.
            if (auto speed = NonNegative(*s, "speed", at)) state.speed = static_cast<float>(*speed);
            const std::optional<std::string> clipName = String(*s, "clip", at, false);
            const std::optional<std::string> clipFile = String(*s, "clipFile", at, false);
            if (clipName && clipFile) {
                Error(at, "give either \"clip\" or \"clipFile\", not both");
            } else if (clipFile) {
                std::string why;
                // The fetcher can explain a failure through why; if that stays empty a general
                // message is used. Without a fetcher, any "clipFile" is an error.
                state.clip = fetch ? fetch(*clipFile, why) : nullptr;
                if (!state.clip)
                    Error(Join(at, "clipFile"), why.empty() ? "cannot load '" + *clipFile + "'" : why);
            } else {
                // Without either, the state plays the embedded clip of its own name.
                const std::string wanted = clipName.value_or(state.name);
                const auto* found = findEmbedded(wanted);
                // The message points at the member the wanted name came from. A state "Open" with
                // neither "clip" nor "clipFile" looks for clips.Open, and a miss is reported at
                // its "name".
                if (found == nullptr) {
                    Error(Join(at, clipName ? "clip" : "name"),
                          "no clip named '" + wanted + "' under \"clips\"");
                } else if (*found) {
                    state.clip = *found;
                } // else: the clip itself was malformed, already reported
            }
            controller->states.push_back(std::move(state));
        }

    // Used only once all states are in, so the default state and transitions may name a state from
    // anywhere in the list.
    const auto stateIndex = [&](const std::string& name,
                                const std::string& field) -> std::optional<std::size_t> {
        if (auto i = controller->FindState(name)) return i;
        Error(field, "no state named '" + name + "'");
        return std::nullopt;
    };

    // The member is optional; without it defaultState keeps the value the controller was created
    // with.
    if (auto name = String(*root, "defaultState", "", false)) {
        if (auto i = stateIndex(*name, "defaultState")) controller->defaultState = *i;
    }

    if (const JTokenPtr transitions = root->Find("transitions"))
        if (const JArrayPtr list = Array(transitions, "transitions"))
            for (std::size_t i = 0; i < list->Items().size(); ++i) {
                const std::string at = Index("transitions", i);
                const JObjectPtr o = Object(list->Items()[i], at);
                if (!o) continue;
                CheckMembers(*o, at, {"from", "to", "conditions", "exitTime"});
                AnimatorTransition tr;
                // Tracks only whether both ends were resolved; problems in conditions or exit time
                // do not clear it, as their messages already withhold the controller.
                bool ok = true;
                if (auto from = String(*o, "from", at, true)) {
                    // "any" is a reserved word here and leaves from at its default. A state that
                    // is itself named "any" therefore cannot be chosen as a source, though "to"
                    // can still name it.
                    if (*from != "any") {
                        const auto s = stateIndex(*from, Join(at, "from"));
                        ok = ok && s.has_value();
                        if (s) tr.from = *s;
                    }
                } else {
                    ok = false;
                }
                if (auto to = String(*o, "to", at, true)) {
                    const auto s = stateIndex(*to, Join(at, "to"));
                    ok = ok && s.has_value();
                    if (s) tr.to = *s;
                } else {
                    ok = false;
                }
                if (const JTokenPtr conditions = o->Find("conditions")) {
                    const std::string field = Join(at, "conditions");
                    if (const JObjectPtr map = Object(conditions, field))
                        for (const JObject::Member& m : map->Members()) {
                            // The value and the parameter are both looked up before either is
                            // used, so one entry with two problems gets both messages.
                            const auto value = Bool(m.value, Join(field, m.name));
                            const auto parameter = controller->FindParameter(m.name);
                            if (!parameter)
                                Error(Join(field, m.name), "no parameter named '" + m.name.str() + "'");
                            if (value && parameter) tr.conditions.push_back({*parameter, *value});
                        }
                }
                if (o->Find("exitTime")) {
                    if (auto e = NonNegative(*o, "exitTime", at)) tr.exitTime = static_cast<float>(*e);
                }
                // Tests presence alone: members that were there but malformed have been reported
                // already and do not earn a second message. An empty "conditions" object passes.
                if (!o->Find("conditions") && !o->Find("exitTime"))
                    Error(at, "a transition needs \"conditions\", an \"exitTime\" or both");
                if (ok) controller->transitions.push_back(std::move(tr));
            }

    return controller;
}

} // namespace

// Appends to errors, which may already hold messages from other files; only growth during this
// call makes the result null. path is stored in the controller, while file is used in messages and
// kept in each embedded clip.
std::shared_ptr<AnimatorController> ParseController(std::string_view text, const std::string& file,
                                                    const std::string& path, const ClipFetcher& clips,
                                                    std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    FileReader reader(file, errors);
    const JTokenPtr root = reader.ParseText(text);
    if (!root) return nullptr;
    auto controller = reader.Controller(root, path, clips);
    return errors.size() == before ? controller : nullptr;
}

std::shared_ptr<AnimationClip> ParseClip(std::string_view text, const std::string& file,
                                         const std::string& defaultName, std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    FileReader reader(file, errors);
    const JTokenPtr root = reader.ParseText(text);
    if (!root) return nullptr;
    // The empty place marks the clip as the whole document, so messages name "length" or
    // "tracks[0]" directly after the file.
    auto clip = reader.Clip(root, "", defaultName);
    return errors.size() == before ? clip : nullptr;
}

} // namespace bc
