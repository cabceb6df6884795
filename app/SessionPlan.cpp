/*
 * Fixes a list of errands at the first home screen and moves an index through it, reporting
 * milestones by name on the way. Until ArrivedHome has run, Current gives none and Done does
 * nothing, though DoneAhead already takes marks. Done and SkipDoneAhead call each other, so a run
 * of errands marked early is cleared within one call.
 */
#include "app/SessionPlan.h"

namespace Nimbrel::App {

const char* ErrandName(Errand errand) {
    switch (errand) {
    case Errand::Match:
        return "match";
    case Errand::OpenChest:
        return "chest_opened";
    case Errand::Equip:
        return "equipped";
    case Errand::Craft:
        return "crafted";
    case Errand::Purchase:
        return "purchase";
    case Errand::Ranking:
        return "ranking";
    case Errand::News:
        return "news";
    case Errand::Settings:
        return "settings";
    case Errand::Rename:
        return "renamed";
    }
    return "?";
}

SessionPlan::SessionPlan(int matches, Milestone milestone)
    : _matches(matches), _milestone(std::move(milestone)) {}

std::vector<Errand> SessionPlan::NewPlayerErrands(int matches) {
    // The count must not be negative: the cast would turn -1 into a huge size.
    std::vector<Errand> errands(static_cast<std::size_t>(matches), Errand::Match);
    errands.push_back(Errand::Equip);
    errands.push_back(Errand::OpenChest);
    return errands;
}

std::vector<Errand> SessionPlan::ReturningPlayerErrands(int matches) {
    std::vector<Errand> errands(static_cast<std::size_t>(matches), Errand::Match);
    errands.insert(errands.end(), {Errand::Craft, Errand::Purchase, Errand::Ranking, Errand::News,
                                   Errand::Settings, Errand::Rename});
    return errands;
}

void SessionPlan::ArrivedHome(bool newPlayer) {
    if (_begun)
        return;
    _begun = true;
    _errands = newPlayer ? NewPlayerErrands(_matches) : ReturningPlayerErrands(_matches);
    Report("home");
    if (newPlayer)
        Report("tutorial_done");
    // The first errand may already be marked, and no Done call comes before it to notice.
    SkipDoneAhead();
}

std::optional<Errand> SessionPlan::Current() const {
    if (!_begun || _next >= _errands.size())
        return std::nullopt;
    return _errands[_next];
}

void SessionPlan::Done(Errand errand) {
    if (Current() != errand)
        return;
    ++_next;
    // A match's end is already in the trace as match_end.
    if (errand != Errand::Match)
        Report(ErrandName(errand));
    if (_next == _errands.size())
        Report("session_end");
    else
        SkipDoneAhead();
}

void SessionPlan::DoneAhead(Errand errand) {
    if (Current() == errand || ended())
        return;
    _doneAhead.insert(errand);
}

void SessionPlan::SkipDoneAhead() {
    // Erasing uses the mark up, so one mark clears one turn. With the chest marked early,
    // finishing Equip reports "equipped", "chest_opened" and "session_end" in a row.
    if (auto current = Current(); current && _doneAhead.erase(*current))
        Done(*current);
}

} // namespace Nimbrel::App
