#include "screens/shell/section_pages.h"

#include "kit/page.h"
#include "shell/mirava_shell_state.h"

using namespace Qt::StringLiterals;

namespace mirava {

QWidget* createSectionPage(const QString& sectionId, MiravaShellState&) {
    auto* page = new Page;
    page->setObjectName(sectionId + u"Page"_s);
    return page;
}

QWidget* createOnboardingPage(MiravaShellState&) {
    auto* page = new Page;
    page->setObjectName(u"onboardingPage"_s);
    return page;
}

} // namespace mirava
