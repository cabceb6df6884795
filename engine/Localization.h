#pragma once

#include "engine/Result.h"
#include "engine/Signal.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One language of the tables: its code ("en", "en-US") and its display name ("English").
struct LanguageInfo {
    std::string Code;
    std::string Name;

    bool operator==(const LanguageInfo&) const = default;
};

// Named values for the "{[name]}" placeholders of a translation. When a name is given twice, the last
// value counts.
using LocalizationParameters = std::vector<std::pair<std::string, std::string>>;

// Terms and their translations per language, loaded from tab-separated tables:
//   Term<TAB>English [en]<TAB>es-ES
//   menu/PLAY<TAB>Play<TAB>Jugar
// The header names each language as "Name [code]" or just "code" (then the code is its name). A term may
// carry a category before its last "/". Cells take the escapes \n, \t and \\. Blank lines are skipped.
class Localization {
public:
    // Adds a table's languages and terms; on any error nothing is added. Errors name the line.
    Result<void> LoadTable(std::string_view text, std::string_view sourceName = "localization table");
    Result<void> LoadTableFile(const std::filesystem::path& path);

    // Empty until a table is loaded; the first language loaded becomes current.
    const std::string& currentLanguageCode() const { return _currentCode; }
    // Refuses a code that no loaded table has.
    Result<void> SetCurrentLanguageCode(std::string_view code);
    std::string currentLanguageName() const;

    // The enabled languages, in table order.
    const std::vector<LanguageInfo>& languages() const { return _languages; }
    std::vector<std::string> GetLanguageCodes() const;

    // The current language's translation; none for a missing term or an empty translation.
    std::optional<std::string> TryGetTranslation(std::string_view term) const;
    std::optional<std::string> TryGetTranslation(std::string_view term,
                                                 const LocalizationParameters& parameters) const;
    // Replaces each "{[name]}" that has a value; unknown names stay as written. Values are not
    // searched for placeholders again.
    static std::string ApplyParameters(std::string_view text, const LocalizationParameters& parameters);

    // The terms directly in a category ("result_victory" lists "result_victory/win_1"), in table order.
    std::vector<std::string> GetTermsOfCategory(std::string_view category) const;
    bool HasTerm(std::string_view term) const { return _terms.find(term) != _terms.end(); }

    // Raised after the current language changes; localized labels refresh on it.
    Signal<> OnLanguageChanged;

private:
    struct Term {
        std::string Name;
        std::map<std::size_t, std::string> Translations; // by language index
    };

    std::size_t LanguageIndex(std::string_view code) const;

    std::vector<LanguageInfo> _languages;
    std::vector<Term> _termList;                            // table order
    std::map<std::string, std::size_t, std::less<>> _terms; // name to index in _termList
    std::string _currentCode;
};

} // namespace Engine
