/*
 * Sets the tip line to the term "LOADING" when the component starts.
 */
#include "backend/LoadingTextRandomizer.h"

#include "engine/LocalizedText.h"

namespace Nimbrel::Scene {

void LoadingTextRandomizer::Start() {
    if (tipText)
        tipText->SetTerm("LOADING");
}

} // namespace Nimbrel::Scene
