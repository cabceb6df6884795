/*
 * Instantiates the stats row from its template, first intact to see that its widgets are bound,
 * then with one reference at a time cleared to see the error it logs. Both tests judge the row by
 * the captured error lines, so output at other levels can't change a result.
 */
#include "backend/StatsItem.h"
#include "content/templates/backend/StatsItemTemplate.h"
#include "engine/Image.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using Nimbrel::Crafting::StatsItem;

namespace {

class StatsItemRow : public EngineFixture {
protected:
    StatsItemRow() { Nimbrel::Content::RegisterStatsItemTemplate(rt()); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines())
            if (line.Level == Engine::LogLevel::Error)
                errors.push_back(line.Text);
        return errors;
    }
};

} // namespace

TEST_F(StatsItemRow, TheTemplateBindsEveryWidgetOfTheRow) {
    auto* row = rt().Instantiate(Nimbrel::Content::StatsItemTemplate);
    ASSERT_NE(row, nullptr);
    auto* item = row->GetComponent<StatsItem>();
    ASSERT_NE(item, nullptr);
    // One frame lets the row start, so a complaint about a missing widget would already be in the
    // log when it is read.
    rt().RunFrames(1);
    EXPECT_TRUE(Errors().empty());
    ASSERT_NE(item->labelTitle, nullptr);
    ASSERT_NE(item->labelAmount, nullptr);
    ASSERT_NE(item->labelNewAmount, nullptr);
    ASSERT_NE(item->iconImage, nullptr);
    EXPECT_EQ(item->bgImage, row->GetComponent<Engine::Image>());
    EXPECT_EQ(item->totalLabelAmout, 0);
    // The title shows the text of the term that the popup gives it.
    EXPECT_NE(item->labelTitle->gameObject().GetComponent<Engine::Text>(), nullptr);
    // Null checks alone would pass if the template bound both amounts to one label.
    EXPECT_NE(item->labelAmount, item->labelNewAmount);
}

TEST_F(StatsItemRow, AMissingWidgetIsNamedOnceWhenTheRowStarts) {
    struct Case {
        const char* field;
        void (*clear)(StatsItem&);
    };
    const Case cases[] = {
        {"labelTitle", [](StatsItem& s) { s.labelTitle = nullptr; }},
        {"labelAmount", [](StatsItem& s) { s.labelAmount = nullptr; }},
        {"labelNewAmount", [](StatsItem& s) { s.labelNewAmount = nullptr; }},
        {"bgImage", [](StatsItem& s) { s.bgImage = nullptr; }},
        {"iconImage", [](StatsItem& s) { s.iconImage = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Rows of earlier cases stay in the runtime, so a late repeat of their errors would show
        // up here as an extra line.
        log.Clear();
        auto* row = rt().Instantiate(Nimbrel::Content::StatsItemTemplate);
        ASSERT_NE(row, nullptr);
        c.clear(*row->GetComponent<StatsItem>());
        // The reference is cleared before the first frame, in time for the start. Three frames
        // then run so that an error repeated per frame breaks the comparison with a single line.
        rt().RunFrames(3);
        EXPECT_EQ(Errors(), (std::vector<std::string>{std::string("StatsItem: required reference ") +
                                                      c.field + " is missing"}));
    }
}
