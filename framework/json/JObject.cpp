/*
 * Keeps an object's members in one vector and finds them by a scan while they are few, or through
 * a hash index of their positions once they are many. Single stores go through Store, which
 * replaces or appends and keeps the index in step; a parsed object arrives in one go through
 * AdoptParsed. An empty index_ is the signal to scan, so code that moves or drops members must
 * rebuild or clear the index as well. Reads by name and by number both end in FindPosition.
 */
#include "framework/json/JObject.h"

#include "framework/json/JNone.h"
#include "framework/json/JsonException.h"
#include "framework/json/JsonWriter.h"
#include "framework/json/NodePool.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <iterator>

namespace bc {

namespace {

// Lookup and insertion must both use this hash, or stored names would not be found.
std::size_t HashName(std::string_view name) noexcept {
    return std::hash<std::string_view>{}(name);
}

} // namespace

// --- parsing ----------------------------------------------------------------------------------------

JObjectPtr JObject::Parse(std::string_view json) {
    JTokenPtr token = JToken::Parse(json);
    if (!token || !token->IsObject()) return nullptr;
    return std::static_pointer_cast<JObject>(token);
}

JObjectPtr JObject::OptParse(std::string_view json) {
    try {
        // Text that parses to something other than an object gives nullptr here and falls through
        // to the same result as malformed text. Exceptions other than JsonException pass to the
        // caller.
        if (JObjectPtr object = Parse(json)) return object;
    } catch (const JsonException&) {
    }
    return detail::json::MakeNode<JObject>();
}

JObjectPtr JObject::OptParse(std::string_view json, JObjectPtr def) {
    try {
        if (JObjectPtr object = Parse(json)) return object;
    } catch (const JsonException&) {
    }
    // Returned as given, so a null def comes back as null.
    return def;
}

// --- members ----------------------------------------------------------------------------------------

std::size_t JObject::FindPosition(std::string_view name) const noexcept {
    if (index_.empty()) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].name == name) return i;
        }
        return NOT_FOUND;
    }
    // Linear probing: start at the hashed slot and step on, wrapping at the end, until the name or
    // an empty slot turns up.
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = HashName(name) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index_[slot];
        if (entry == 0) return NOT_FOUND;
        if (members_[entry - 1].name == name) return entry - 1;
    }
}

// Expects an index with a free slot and a name not yet in it; duplicates are not checked.
void JObject::IndexInsert(std::size_t position) noexcept {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = HashName(members_[position].name) & mask;
    while (index_[slot] != 0)
        slot = (slot + 1) & mask;
    index_[slot] = static_cast<std::uint32_t>(position + 1);
}

void JObject::RebuildIndex() {
    // Emptying the index returns lookups to the scan. With 13 members the size is bit_ceil(max(26,
    // 24)), or 32 slots.
    if (members_.size() <= INDEX_THRESHOLD) {
        index_.clear();
        return;
    }
    // A power of two, so `hash & mask` and the probe step reach every slot; at most half full,
    // so every probe sequence meets an empty slot.
    index_.assign(std::bit_ceil(std::max(2 * members_.size(), 2 * INDEX_THRESHOLD)), 0);
    for (std::size_t i = 0; i < members_.size(); ++i)
        IndexInsert(i);
}

void JObject::Store(std::string_view name, JTokenPtr value) {
    Store(JName(name), std::move(value));
}

void JObject::Store(JName&& name, JTokenPtr value) {
    value = OrNull(std::move(value));
    // Copied here because name itself may be moved into the new member below.
    value->name_ = name;
    const std::size_t position = FindPosition(name);
    if (position != NOT_FOUND) {
        members_[position].value = std::move(value);
        return;
    }
    members_.push_back(Member{std::move(name), std::move(value)});
    // The 13th member creates the index with 32 slots; the 17th needs 34, so it is rebuilt with
    // 64. A rebuild already covers the new member, hence the else.
    if (index_.empty() ? members_.size() > INDEX_THRESHOLD : 2 * members_.size() > index_.size()) {
        RebuildIndex();
    } else if (!index_.empty()) {
        IndexInsert(members_.size() - 1);
    }
}

void JObject::AdoptParsed(Member* first, Member* last) {
    const auto count = static_cast<std::size_t>(last - first);
    // Too many members for the scan, so each goes through Store, which also builds the index and
    // handles repeated names.
    if (count > INDEX_THRESHOLD) {
        members_.reserve(count);
        for (; first != last; ++first)
            Store(std::move(first->name), std::move(first->value));
        return;
    }
    // Small objects: one bit per name fingerprint tells that a name is new (the usual case) at the
    // cost of a few instructions; only on a bit already set is it compared with the names before.
    std::uint64_t seen = 0;
    bool repeats = false;
    for (const Member* member = first; member != last; ++member) {
        // The top six fingerprint bits choose one of 64 flags. Equal names share a flag, so a
        // repeat cannot slip past; different names may share one too, hence the full comparison.
        const std::uint64_t bit = std::uint64_t{1} << (member->name.Fingerprint() >> 58);
        if ((seen & bit) != 0 && !repeats) {
            for (const Member* before = first; before != member; ++before) {
                if (before->name == member->name) {
                    repeats = true;
                    break;
                }
            }
        }
        seen |= bit;
        // Runs for every member, even after a repeat is found, since neither path below sets the
        // node's name. The value must not be null.
        member->value->name_ = member->name;
    }
    if (!repeats) {
        members_.assign(std::make_move_iterator(first), std::make_move_iterator(last));
        return;
    }
    // A repeated name replaces the earlier member in place.
    members_.reserve(count);
    for (; first != last; ++first) {
        std::size_t position = NOT_FOUND;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].name == first->name) {
                position = i;
                break;
            }
        }
        if (position != NOT_FOUND) {
            members_[position].value = std::move(first->value);
        } else {
            members_.push_back(std::move(*first));
        }
    }
}

bool JObject::Remove(std::string_view name) {
    const std::size_t position = FindPosition(name);
    if (position == NOT_FOUND) return false;
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing shifts every later member down by one, leaving their index entries stale. Going from
    // 13 members to 12 drops the index.
    if (!index_.empty()) RebuildIndex();
    return true;
}

void JObject::Clear() noexcept {
    members_.clear();
    index_.clear();
}

std::vector<std::string> JObject::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(members_.size());
    for (const Member& member : members_)
        keys.push_back(member.name.str());
    return keys;
}

JTokenPtr JObject::Find(std::string_view name) const {
    const std::size_t position = FindPosition(name);
    return position == NOT_FOUND ? nullptr : members_[position].value;
}

// --- indexers ---------------------------------------------------------------------------------------

JTokenPtr JObject::GetNamed(std::string_view name) const {
    const std::size_t position = FindPosition(name);
    if (position == NOT_FOUND) return detail::json::MakeNode<JNone>(name);
    return members_[position].value;
}

void JObject::SetNamed(std::string_view name, JTokenPtr value) {
    Store(name, std::move(value));
}

// The number is a member name, not a position: index 3 reads the member "3", and a missing one
// gives a JNone rather than an exception.
JTokenPtr JObject::GetIndexed(int index) const {
    return GetNamed(std::to_string(index));
}

void JObject::SetIndexed(int index, JTokenPtr value) {
    Store(std::to_string(index), std::move(value));
}

// --- text -------------------------------------------------------------------------------------------

std::string JObject::ToString() const {
    JsonWriter writer;
    Write(writer);
    return writer.TakeText();
}

void JObject::Write(JsonWriter& writer) const {
    writer.WriteObjectStart();
    for (const Member& member : members_) {
        writer.WritePropertyName(member.name);
        // No null check is needed, as Store turns a null value into a JNull.
        member.value->Write(writer);
    }
    writer.WriteObjectEnd();
}

} // namespace bc
