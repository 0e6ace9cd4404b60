#include "framework/json/JObject.h"

#include "framework/json/JNone.h"
#include "framework/json/JsonException.h"
#include "framework/json/JsonWriter.h"
#include "framework/json/NodePool.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace bc {

namespace {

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
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = HashName(name) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index_[slot];
        if (entry == 0) return NOT_FOUND;
        if (members_[entry - 1].name == name) return entry - 1;
    }
}

void JObject::IndexInsert(std::size_t position) noexcept {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = HashName(members_[position].name) & mask;
    while (index_[slot] != 0)
        slot = (slot + 1) & mask;
    index_[slot] = static_cast<std::uint32_t>(position + 1);
}

void JObject::RebuildIndex() {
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
    Store(std::string(name), std::move(value));
}

void JObject::Store(std::string&& name, JTokenPtr value) {
    value = OrNull(std::move(value));
    value->SetName(name);
    const std::size_t position = FindPosition(name);
    if (position != NOT_FOUND) {
        members_[position].value = std::move(value);
        return;
    }
    members_.push_back(Member{std::move(name), std::move(value)});
    if (index_.empty() ? members_.size() > INDEX_THRESHOLD : 2 * members_.size() > index_.size()) {
        RebuildIndex();
    } else if (!index_.empty()) {
        IndexInsert(members_.size() - 1);
    }
}

void JObject::AdoptParsed(PendingMember* first, PendingMember* last) {
    const auto count = static_cast<std::size_t>(last - first);
    members_.reserve(count);
    if (count > INDEX_THRESHOLD) {
        for (; first != last; ++first)
            Store(std::string(first->name.view()), std::move(first->value));
        return;
    }
    // Small objects look for repeated names by a fingerprint of length and first bytes, so the
    // usual case (no repeats) compares integers instead of text.
    std::uint64_t prints[INDEX_THRESHOLD];
    for (; first != last; ++first) {
        const std::string_view name = first->name.view();
        std::uint64_t print = 0;
        std::memcpy(&print, name.data(), name.size() < 8 ? name.size() : 8);
        print ^= name.size() * 0x9E3779B97F4A7C15ULL;
        std::size_t position = NOT_FOUND;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (prints[i] == print && members_[i].name == name) {
                position = i;
                break;
            }
        }
        if (position != NOT_FOUND) {
            members_[position].value = std::move(first->value);
            members_[position].value->name_ = std::move(first->name);
            continue;
        }
        prints[members_.size()] = print;
        Member& member = members_.emplace_back();
        member.name.assign(name.data(), name.size());
        first->value->name_ = std::move(first->name);
        member.value = std::move(first->value);
    }
}

bool JObject::Remove(std::string_view name) {
    const std::size_t position = FindPosition(name);
    if (position == NOT_FOUND) return false;
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(position));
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
        keys.push_back(member.name);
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
        member.value->Write(writer);
    }
    writer.WriteObjectEnd();
}

} // namespace bc
