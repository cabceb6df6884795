/*
 * Keeps the player's balances and progress and tells listeners when they change. Setters for
 * numbers write the real value and, if asked, the displayed one, without raising an event. The Add
 * and Subtract methods go through those setters first and signal afterwards, so listeners already
 * see the new value. Medal and currency changes are also sent to EventBroadcaster as resource
 * updates, while xp changes only raise the signal.
 */
#include "data/PlayerInfo.h"

#include "shell/analytics/EventBroadcaster.h"

#include <algorithm>

namespace {
// Uses find rather than operator[], which would insert a zero entry and cannot be used on a const
// map.
int Lookup(const PlayerInfo::Currencies& balances, const std::string& code) {
    auto it = balances.find(code);
    return it == balances.end() ? 0 : it->second;
}

void BroadcastResourceUpdate(const std::string& name, const std::string& type, const std::string& subtype,
                             int amount, int newTotal) {
    EventBroadcaster::Broadcast("game_resource_update", {
                                                            {"name", name},
                                                            {"type", type},
                                                            {"subtype", subtype},
                                                            {"amount", std::to_string(amount)},
                                                            {"new_total", std::to_string(newTotal)},
                                                            {"context", "undefined"},
                                                            {"location", "undefined"},
                                                            {"value", "null"},
                                                        });
}
} // namespace

int PlayerInfo::Currency(const std::string& code) const {
    return Lookup(_currencies, code);
}
int PlayerInfo::UiCurrency(const std::string& code) const {
    return Lookup(_uiCurrencies, code);
}

void PlayerInfo::SetPlayerName(const std::string& name) {
    // The argument may be a reference to PlayerName itself, so the copy keeps the emitted text
    // stable.
    std::string copy = name; // listeners may write the field while others still read the name
    PlayerName = copy;
    OnPlayerNameChange.Emit(copy);
}

void PlayerInfo::SetArena(const std::string& arena) {
    std::string copy = arena;
    Arena = copy;
    OnArenaChange.Emit(copy);
}

// With updateUi false the displayed medal keeps its old value, and NeedUpdateUiMedal reports the
// gap until UpdateUiMedal closes it.
void PlayerInfo::SetMedal(int value, bool updateUi) {
    Medal = value;
    if (updateUi)
        UiMedal = value;
}

void PlayerInfo::SetLevel(int value, bool updateUi) {
    Level = value;
    if (updateUi)
        UiLevel = value;
}

void PlayerInfo::SetXp(int value, bool updateUi) {
    Xp = value;
    if (updateUi)
        UiXp = value;
}

void PlayerInfo::AddMedal(int amount, bool updateUi) {
    SetMedal(Medal + amount, updateUi);
    OnMedalChange.Emit(amount);
    // Medal is read after the signal has run, so the total includes any change a listener made.
    BroadcastResourceUpdate("trophies", "statistic", "trophies", amount, Medal);
}

void PlayerInfo::AddXp(int amount, bool updateUi) {
    SetXp(Xp + amount, updateUi);
    OnXpChange.Emit(amount);
}

void PlayerInfo::SetCurrency(const std::string& code, int value, bool updateUi) {
    _currencies[code] = value;
    if (updateUi)
        _uiCurrencies[code] = value;
}

// If a code appears twice, the later value stays.
void PlayerInfo::SetCurrencies(const CurrencyList& values, bool updateUi) {
    for (const auto& [code, value] : values)
        SetCurrency(code, value, updateUi);
}

// Two amounts are needed because the signal and the broadcast differ in sign. Subtracting 30 from
// a balance of 100 stores 70, signals 30, and broadcasts amount "-30" with new_total "70".
void PlayerInfo::ChangeCurrency(const std::string& code, int signedAmount, int eventAmount, bool updateUi) {
    // The real balance is the base even when the displayed one lags, so with updateUi true the
    // display jumps to the full real value and not just by this amount.
    SetCurrency(code, Currency(code) + signedAmount, updateUi);
    OnCurrencyChange.Emit(code, eventAmount);
    BroadcastResourceUpdate(code, "currency", code == "GE" ? "hard_currency" : "soft_currency", signedAmount,
                            Currency(code));
}

void PlayerInfo::AddCurrency(const std::string& code, int amount, bool updateUi) {
    ChangeCurrency(code, amount, amount, updateUi);
}

// The balance has no lower bound here: subtracting 30 from 10 stores -20, so a check for enough
// funds belongs before the call.
void PlayerInfo::SubtractCurrency(const std::string& code, int amount, bool updateUi) {
    ChangeCurrency(code, -amount, amount, updateUi);
}

// Each entry raises its own signal and broadcast, in list order, so listeners can run while later
// entries are still unapplied.
void PlayerInfo::AddCurrencies(const CurrencyList& amounts, bool updateUi) {
    for (const auto& [code, amount] : amounts)
        AddCurrency(code, amount, updateUi);
}

void PlayerInfo::SubstractCurrencies(const CurrencyList& amounts, bool updateUi) {
    for (const auto& [code, amount] : amounts)
        SubtractCurrency(code, amount, updateUi);
}

// A code with no real balance gets a displayed entry of 0.
void PlayerInfo::UpdateUiCurrency(const std::string& code) {
    _uiCurrencies[code] = Currency(code);
}

// Copies entry by entry, so a code found only in the displayed map keeps its value.
void PlayerInfo::UpdateUiCurrencies() {
    for (const auto& [code, value] : _currencies)
        _uiCurrencies[code] = value;
}

// A code missing from both maps compares 0 with 0 and needs no update.
bool PlayerInfo::NeedUpdateUiCurrency(const std::string& code) const {
    return UiCurrency(code) != Currency(code);
}

void PlayerInfo::AddCompletedTutorial(const std::string& id) {
    // Before the login has set the list, a completion starts it rather than being lost.
    if (!tutorialsCompleted)
        tutorialsCompleted.emplace();
    // Keeps each id once, in order of first completion, so reporting a tutorial again changes
    // nothing.
    if (std::find(tutorialsCompleted->begin(), tutorialsCompleted->end(), id) == tutorialsCompleted->end())
        tutorialsCompleted->push_back(id);
}
