#include "screens/shell/section_pages.h"

#include "kit/page.h"
#include "screens/onboarding/shell_onboarding_page.h"
#include "screens/profile/shell_profile_page.h"
#include "shell/mirava_shell_state.h"

using namespace Qt::StringLiterals;

namespace mirava {

QWidget* createSectionPage(const QString& sectionId, MiravaShellState& state,
                           std::shared_ptr<Prompts> prompts) {
    QWidget* page = nullptr;
    if (sectionId == u"profile")
        page = shellProfilePage(state, std::move(prompts));
    else
        page = new Page;
    page->setObjectName(sectionId + u"Page"_s);
    return page;
}

QWidget* createOnboardingPage(MiravaShellState& state) {
    QWidget* page = shellOnboardingPage(state);
    page->setObjectName(u"onboardingPage"_s);
    return page;
}

} // namespace mirava
