#pragma once

#include "engine/Signal.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player's own state. Numbers have a real copy, changed at once by backend results, and a
// displayed copy that screens catch up once their counters have animated to the real value.
class PlayerInfo {
public:
    using Currencies = std::map<std::string, int>;
    // Several balances at once, applied in the given order.
    using CurrencyList = std::vector<std::pair<std::string, int>>;

    // Writing these fields directly raises no event.
    std::string PlayerName;
    int Medal = 0;
    int UiMedal = 0;
    int Level = 0;
    int UiLevel = 0;
    int Xp = 0;
    int UiXp = 0;
    std::string Arena;
    // None until the login sets it.
    std::optional<std::vector<std::string>> tutorialsCompleted;

    // The amount is as passed: positive for a spend too.
    Engine::Signal<const std::string&, int> OnCurrencyChange;
    Engine::Signal<int> OnMedalChange;
    Engine::Signal<int> OnLevelChange; // declared; nothing raises it
    Engine::Signal<int> OnXpChange;
    Engine::Signal<const std::string&> OnPlayerNameChange;
    Engine::Signal<const std::string&> OnArenaChange;

    const Currencies& currencies() const { return _currencies; }
    const Currencies& uiCurrencies() const { return _uiCurrencies; }
    // A code the balances lack reads as 0.
    int Currency(const std::string& code) const;
    int UiCurrency(const std::string& code) const;

    void SetPlayerName(const std::string& name);
    void SetArena(const std::string& arena);
    void SetMedal(int value, bool updateUi);
    void SetLevel(int value, bool updateUi);
    void SetXp(int value, bool updateUi);
    void AddMedal(int amount, bool updateUi);
    void AddXp(int amount, bool updateUi);

    void SetCurrency(const std::string& code, int value, bool updateUi);
    void SetCurrencies(const CurrencyList& values, bool updateUi);
    void AddCurrency(const std::string& code, int amount, bool updateUi);
    void SubtractCurrency(const std::string& code, int amount, bool updateUi);
    void AddCurrencies(const CurrencyList& amounts, bool updateUi);
    void SubstractCurrencies(const CurrencyList& amounts, bool updateUi);

    void UpdateUiCurrency(const std::string& code);
    void UpdateUiCurrencies();
    void UpdateUiMedal() { UiMedal = Medal; }
    void UpdateUiLevel() { UiLevel = Level; }
    void UpdateUiXp() { UiXp = Xp; }
    bool NeedUpdateUiCurrency(const std::string& code) const;
    bool NeedUpdateUiMedal() const { return UiMedal != Medal; }
    bool NeedUpdateUiLevel() const { return UiLevel != Level; }
    bool NeedUpdateUiXp() const { return UiXp != Xp; }

    void AddCompletedTutorial(const std::string& id);

private:
    void ChangeCurrency(const std::string& code, int signedAmount, int eventAmount, bool updateUi);

    Currencies _currencies;
    Currencies _uiCurrencies;
};
