#pragma once
// The kinds of saved value, each mapping Save and Load onto the encrypted
// store's typed operations. A missing or unreadable stored value loads as
// the store's default for the type: 0, false, 0.0.

#include "state/ESData.h"

#include <cstdint>
#include <string>

namespace bc {

class ESInt final : public ESData<std::int32_t> {
public:
    ESInt(std::string name, std::int32_t defaultValue, bool autoSave);
    void Save() override;
    [[nodiscard]] std::int32_t Load() override;
};

class ESBool final : public ESData<bool> {
public:
    ESBool(std::string name, bool defaultValue, bool autoSave);
    void Save() override;
    [[nodiscard]] bool Load() override;
};

class ESFloat final : public ESData<float> {
public:
    ESFloat(std::string name, float defaultValue, bool autoSave);
    void Save() override;
    [[nodiscard]] float Load() override;
};

class ESLong final : public ESData<std::int64_t> {
public:
    ESLong(std::string name, std::int64_t defaultValue, bool autoSave);
    void Save() override;
    [[nodiscard]] std::int64_t Load() override;
};

class ESDouble final : public ESData<double> {
public:
    ESDouble(std::string name, double defaultValue, bool autoSave);
    void Save() override;
    [[nodiscard]] double Load() override;
};

} // namespace bc
