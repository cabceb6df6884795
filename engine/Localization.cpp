/*
 * Parses tab-separated tables into languages and terms, then answers lookups for the current
 * language. LoadTable works on local copies and moves them into the members only after the last
 * line has passed, so a failed load leaves the object as it was. Translations are stored by index
 * into the language list, which only grows, so indices from earlier tables stay valid. A lookup
 * goes from term name to list position to the current language's text, and placeholders are filled
 * in afterwards.
 */
#include "engine/Localization.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// The largest size_t, which no index into the language list can reach.
constexpr std::size_t NoLanguage = static_cast<std::size_t>(-1);

// Empty cells are kept, so "a<TAB>" gives two cells and an empty line gives one; the result
// therefore has a front. The views point into the caller's text.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string_view Trim(std::string_view text) {
    // The cast matters because std::isspace is undefined for negative char values, which UTF-8
    // bytes can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A language code is a two- or three-letter language with optional subtags: "en", "en-US", "zh-Hant".
bool IsLanguageCode(std::string_view code) {
    std::size_t i = 0;
    while (i < code.size() && std::isalpha(static_cast<unsigned char>(code[i])))
        ++i;
    if (i < 2 || i > 3)
        return false;
    while (i < code.size()) {
        if (code[i] != '-')
            return false;
        // Steps over the hyphen and marks where the subtag starts. "en-US" measures 2 here and
        // passes, while "en-" measures 0 and fails.
        std::size_t start = ++i;
        while (i < code.size() && std::isalnum(static_cast<unsigned char>(code[i])))
            ++i;
        if (i - start < 2 || i - start > 8)
            return false;
    }
    return true;
}

// Turns the two characters \n into one line break, and likewise for \t and \\. An unknown escape
// or a lone backslash at the end returns false, leaving out partly filled.
bool Unescape(std::string_view cell, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        if (++i == cell.size())
            return false;
        switch (cell[i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

bool IsValidTermName(std::string_view name) {
    if (name.empty())
        return false;
    // Every "/"-separated part, the category's and the term's, must be named.
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        // Rejects "/PLAY", "menu/" and "a//b", each of which has an empty part; a plain "PLAY"
        // passes as a term without a category.
        if (end == start)
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

// Cuts at the last slash, so "a/b/c" belongs to "a/b". A term without a slash gives an empty
// category.
std::string_view CategoryOf(std::string_view term) {
    std::size_t slash = term.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : term.substr(0, slash);
}

} // namespace

Result<void> Localization::LoadTable(std::string_view text, std::string_view sourceName) {
    auto fail = [&](std::size_t line, const std::string& what) {
        return Result<void>::Fail(std::string(sourceName) + ":" + std::to_string(line) + ": " + what,
                                  static_cast<int>(line));
    };
    // A UTF-8 byte order mark would otherwise become part of the first cell and make the "Term"
    // check fail.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    // Starts from the languages already known, so a column for one of them resolves to its
    // existing index and new ones are numbered after them.
    std::vector<LanguageInfo> languages = _languages;
    std::vector<std::size_t> columnLanguage; // language index of each cell after the term
    std::vector<Term> added;
    std::map<std::string, std::size_t, std::less<>> addedIndex;
    bool haveHeader = false;

    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        // Accepts Windows line ends; the carriage return would otherwise stay in the last cell.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        if (!haveHeader) {
            std::vector<std::string_view> cells = SplitCells(line);
            // The header has to be the very first line: blank lines are skipped only after it, and
            // this cell is compared without trimming.
            if (cells.front() != "Term")
                return fail(lineNumber, "the header must start with \"Term\"");
            if (cells.size() < 2)
                return fail(lineNumber, "the header names no language");
            for (std::size_t c = 1; c < cells.size(); ++c) {
                std::string_view cell = Trim(cells[c]);
                LanguageInfo language{std::string(cell), std::string(cell)};
                bool named = false;
                if (std::size_t open = cell.rfind('[');
                    open != std::string_view::npos && cell.back() == ']') {
                    // For "English [en]" the bracket is at 8 and the size is 12, so 2 characters
                    // from position 9 give "en", and what precedes the bracket is trimmed to
                    // "English".
                    language.Code = std::string(Trim(cell.substr(open + 1, cell.size() - open - 2)));
                    language.Name = std::string(Trim(cell.substr(0, open)));
                    // "[en]" has no name of its own, so it takes the code as its name and cannot
                    // conflict with a name given by an earlier table.
                    named = !language.Name.empty();
                    if (!named)
                        language.Name = language.Code;
                }
                if (!IsLanguageCode(language.Code))
                    return fail(lineNumber, "\"" + std::string(cell) + "\" is not a language code");
                std::size_t index = NoLanguage;
                for (std::size_t l = 0; l < languages.size(); ++l)
                    if (languages[l].Code == language.Code)
                        index = l;
                // The list being searched already includes languages added by earlier columns of
                // this header, so a repeated new language is caught as well as a repeated known
                // one.
                for (std::size_t seen : columnLanguage)
                    if (seen == index && index != NoLanguage)
                        return fail(lineNumber, "language " + language.Code + " appears twice");
                // A known language keeps its name: a bare code adopts it, but a different explicit
                // name is an error.
                if (index == NoLanguage) {
                    index = languages.size();
                    languages.push_back(language);
                } else if (named && languages[index].Name != language.Name) {
                    return fail(lineNumber, "language " + language.Code + " is already named \"" +
                                                languages[index].Name + "\"");
                }
                columnLanguage.push_back(index);
            }
            haveHeader = true;
            continue;
        }

        // Tabs count as space, so a line of nothing but tabs is blank too.
        if (Trim(line).empty())
            continue;
        std::vector<std::string_view> cells = SplitCells(line);
        // The untrimmed line is split, so an empty last translation still needs its tab to make
        // the count right.
        if (cells.size() != columnLanguage.size() + 1)
            return fail(lineNumber, "expected " + std::to_string(columnLanguage.size() + 1) +
                                        " tab-separated cells, found " + std::to_string(cells.size()));
        std::string name(cells[0]);
        if (!IsValidTermName(name))
            return fail(lineNumber, "\"" + name + "\" is not a term name");
        // Names must be unique across all the tables loaded so far as well as within this one.
        if (_terms.count(name) || addedIndex.count(name))
            return fail(lineNumber, "the term \"" + name + "\" is defined twice");
        Term term{name, {}};
        for (std::size_t c = 1; c < cells.size(); ++c) {
            std::string translation;
            if (!Unescape(cells[c], translation))
                return fail(lineNumber, "bad escape in the " + languages[columnLanguage[c - 1]].Code +
                                            " text of \"" + name + "\" (use \\n, \\t or \\\\)");
            // Cell c belongs to language column c - 1, because cell 0 is the term. Languages that
            // this table lacks get no entry for the term.
            term.Translations[columnLanguage[c - 1]] = std::move(translation);
        }
        addedIndex.emplace(name, added.size());
        added.push_back(std::move(term));
    }
    if (!haveHeader)
        return fail(1, "the table is empty: no header");

    // From here on no check can fail the load, so the members are changed only now.
    _languages = std::move(languages);
    for (Term& term : added) {
        // The size before the push is the new term's index. The name has to be copied into the map
        // first, because the next line moves the term away.
        _terms.emplace(term.Name, _termList.size());
        _termList.push_back(std::move(term));
    }
    // Only a load that finds no current language picks one and raises the signal; later tables do
    // not signal, even when they add languages.
    if (_currentCode.empty() && !_languages.empty()) {
        _currentCode = _languages.front().Code;
        OnLanguageChanged.Emit();
    }
    return Ok();
}

Result<void> Localization::LoadTableFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Result<void>::Fail("cannot read the localization table " + path.string());
    std::ostringstream contents;
    // An empty file leaves the contents empty, and LoadTable then rejects it for having no header.
    contents << file.rdbuf();
    if (file.bad())
        return Result<void>::Fail("cannot read the localization table " + path.string());
    return LoadTable(contents.str(), path.string());
}

std::size_t Localization::LanguageIndex(std::string_view code) const {
    for (std::size_t i = 0; i < _languages.size(); ++i)
        if (_languages[i].Code == code)
            return i;
    return NoLanguage;
}

Result<void> Localization::SetCurrentLanguageCode(std::string_view code) {
    if (LanguageIndex(code) == NoLanguage)
        return Result<void>::Fail("unknown language code \"" + std::string(code) + "\"");
    // Choosing the current language again succeeds without raising the signal, so labels are not
    // refreshed for nothing.
    if (_currentCode == code)
        return Ok();
    // Stored before the signal, so listeners that look up a term already get the new language.
    _currentCode = std::string(code);
    OnLanguageChanged.Emit();
    return Ok();
}

std::string Localization::currentLanguageName() const {
    std::size_t index = LanguageIndex(_currentCode);
    return index == NoLanguage ? std::string() : _languages[index].Name;
}

std::vector<std::string> Localization::GetLanguageCodes() const {
    std::vector<std::string> codes;
    for (const LanguageInfo& language : _languages)
        codes.push_back(language.Code);
    return codes;
}

std::optional<std::string> Localization::TryGetTranslation(std::string_view term) const {
    auto found = _terms.find(term);
    std::size_t language = LanguageIndex(_currentCode);
    if (found == _terms.end() || language == NoLanguage)
        return std::nullopt;
    const auto& translations = _termList[found->second].Translations;
    auto text = translations.find(language);
    // An empty cell is valid in a table but counts as no translation here, just like a language
    // without an entry.
    if (text == translations.end() || text->second.empty())
        return std::nullopt;
    return text->second;
}

std::optional<std::string> Localization::TryGetTranslation(std::string_view term,
                                                           const LocalizationParameters& parameters) const {
    auto text = TryGetTranslation(term);
    if (!text)
        return std::nullopt;
    return ApplyParameters(*text, parameters);
}

std::string Localization::ApplyParameters(std::string_view text, const LocalizationParameters& parameters) {
    auto lookup = [&](std::string_view name) -> const std::string* {
        // Searches from the back, so the last value given for a name wins.
        for (auto it = parameters.rbegin(); it != parameters.rend(); ++it)
            if (it->first == name)
                return &it->second;
        return nullptr;
    };
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t open = text.find("{[", pos);
        if (open == std::string_view::npos)
            break;
        std::size_t close = text.find("]}", open + 2);
        if (close == std::string_view::npos)
            break;
        out.append(text.substr(pos, open - pos));
        if (const std::string* value = lookup(text.substr(open + 2, close - open - 2))) {
            out += *value;
            // Continues after the placeholder in the source text; the inserted value is only in
            // the output, so placeholders within it are not expanded.
            pos = close + 2;
        } else {
            // Keep it as written, and look again just after its opening in case one starts inside.
            out += "{[";
            // In "{[a {[b]}" with b set to 1, the first name read is "a {[b", which is unknown;
            // searching on from here finds "{[b]}" and gives "{[a 1".
            pos = open + 2;
        }
    }
    // Copies what remains after the last match, including an opening that is never closed.
    out.append(text.substr(pos));
    return out;
}

// The category must match exactly: "a" does not list "a/b/c", and an empty category lists the
// terms without a slash. It scans the list because the map is sorted by name, not in table order.
std::vector<std::string> Localization::GetTermsOfCategory(std::string_view category) const {
    std::vector<std::string> terms;
    for (const Term& term : _termList)
        if (CategoryOf(term.Name) == category)
            terms.push_back(term.Name);
    return terms;
}

} // namespace Engine
