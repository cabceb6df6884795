/*
 * Checks that LocalizedText writes its term's translation into the Text beside it and keeps it
 * current as the language or the parameters change. The labels reach the fixture's Localization
 * through a static pointer, which has to be set before a label gets its term. Texts are read
 * straight after each call, without running a frame.
 */
#include "engine/LocalizedText.h"
#include "engine/Localization.h"
#include "engine/LocalizationParams.h"
#include "engine/Text.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {
class LocalizedLabels : public EngineFixture {
protected:
    LocalizedLabels() {
        // EXPECT, because ASSERT returns from the function and can't be used in a constructor.
        EXPECT_TRUE(
            localization
                .LoadTable("Term\tEnglish [en]\tSpanish [es]\n"
                           "PLAY\tPlay\tJugar\n"
                           "WAIT\tSearching for {[matchmakingTime]} s\tBuscando {[matchmakingTime]} s\n"
                           "ONLY_EN\tEnglish only\t\n")
                .ok());
        LocalizedText::SetLocalization(&localization);
    }
    // A destructor's body runs before the members are destroyed, so the static pointer is cleared
    // while localization still exists.
    ~LocalizedLabels() override { LocalizedText::SetLocalization(nullptr); }

    GameObject& MakeLabel(const std::string& term, const std::string& authored = "authored") {
        auto& o = Make(term);
        // The authored text goes in before SetTerm, which replaces it at once if the term has a
        // translation.
        o.AddComponent<Text>().text = authored;
        o.AddComponent<LocalizedText>().SetTerm(term);
        return o;
    }
    Localization localization;
};
} // namespace

TEST_F(LocalizedLabels, LabelsShowTheirTermAndFollowTheLanguage) {
    auto& play = MakeLabel("PLAY");
    auto& only = MakeLabel("ONLY_EN");
    auto& missing = MakeLabel("NO_SUCH_TERM");
    EXPECT_EQ(play.GetComponent<Text>()->text, "Play");
    EXPECT_EQ(only.GetComponent<Text>()->text, "English only");
    EXPECT_EQ(missing.GetComponent<Text>()->text, "authored")
        << "a term without translation leaves the label";

    ASSERT_TRUE(localization.SetCurrentLanguageCode("es").ok());
    EXPECT_EQ(play.GetComponent<Text>()->text, "Jugar");
    // Spanish has no text for this term, so the label keeps what it last showed.
    EXPECT_EQ(only.GetComponent<Text>()->text, "English only");

    // A hidden label catches up when it is shown again.
    play.SetActive(false);
    ASSERT_TRUE(localization.SetCurrentLanguageCode("en").ok());
    EXPECT_EQ(play.GetComponent<Text>()->text, "Jugar");
    play.SetActive(true);
    EXPECT_EQ(play.GetComponent<Text>()->text, "Play");

    rt().Destroy(&play);
    rt().RunFrames(1);
    EXPECT_TRUE(localization.SetCurrentLanguageCode("es").ok()) << "a destroyed label no longer listens";
}

TEST_F(LocalizedLabels, ParametersFillTheirPlaceholders) {
    auto& o = Make("Message");
    o.AddComponent<Text>();
    auto& params = o.AddComponent<LocalizationParams>();
    auto& label = o.AddComponent<LocalizedText>();
    label.SetTerm("WAIT");
    // With no value set yet, the placeholder shows as written.
    EXPECT_EQ(o.GetComponent<Text>()->text, "Searching for {[matchmakingTime]} s");
    params.SetParameterValue("matchmakingTime", "12");
    EXPECT_EQ(o.GetComponent<Text>()->text, "Searching for 12 s");
    // Passing false stores the value without refreshing the label; 13 first appears with the next
    // language change.
    params.SetParameterValue("matchmakingTime", "13", false);
    EXPECT_EQ(o.GetComponent<Text>()->text, "Searching for 12 s");
    ASSERT_TRUE(localization.SetCurrentLanguageCode("es").ok());
    EXPECT_EQ(o.GetComponent<Text>()->text, "Buscando 13 s") << "parameters stay set until overwritten";
}
