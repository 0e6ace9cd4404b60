/*
 * Maps five value types onto the encrypted store's typed calls. Each constructor hands name and
 * auto-save to ESData, then calls Initialise from its own body: during the base constructor a
 * virtual call would not yet reach this class's Save and Load.
 */
#include "state/ESKinds.h"

namespace bc {

ESInt::ESInt(std::string name, std::int32_t defaultValue, bool autoSave) : ESData(std::move(name), autoSave) {
    Initialise(defaultValue);
}
void ESInt::Save() {
    PlayerPrefsAES::SetInt(Name(), _value);
}
std::int32_t ESInt::Load() {
    // The 0 is the fallback for a failed read, not the constructor's default: ESInt("game_coins",
    // 500, true) over unreadable text starts at 0, not 500.
    return PlayerPrefsAES::GetInt(Name(), 0);
}

ESBool::ESBool(std::string name, bool defaultValue, bool autoSave) : ESData(std::move(name), autoSave) {
    Initialise(defaultValue);
}
void ESBool::Save() {
    PlayerPrefsAES::SetBool(Name(), _value);
}
bool ESBool::Load() {
    return PlayerPrefsAES::GetBool(Name(), false);
}

ESFloat::ESFloat(std::string name, float defaultValue, bool autoSave) : ESData(std::move(name), autoSave) {
    Initialise(defaultValue);
}
void ESFloat::Save() {
    PlayerPrefsAES::SetFloat(Name(), _value);
}
float ESFloat::Load() {
    return PlayerPrefsAES::GetFloat(Name(), 0.0f);
}

ESLong::ESLong(std::string name, std::int64_t defaultValue, bool autoSave)
    : ESData(std::move(name), autoSave) {
    Initialise(defaultValue);
}
void ESLong::Save() {
    PlayerPrefsAES::SetLong(Name(), _value);
}
std::int64_t ESLong::Load() {
    return PlayerPrefsAES::GetLong(Name(), 0);
}

ESDouble::ESDouble(std::string name, double defaultValue, bool autoSave) : ESData(std::move(name), autoSave) {
    Initialise(defaultValue);
}
void ESDouble::Save() {
    PlayerPrefsAES::SetDouble(Name(), _value);
}
double ESDouble::Load() {
    return PlayerPrefsAES::GetDouble(Name(), 0.0);
}

} // namespace bc
