/*
 * Builds the page for a section id and ties it to the shell state. The today and connection pages
 * get their values once on creation and again on every changed(), while the cycle and career pages
 * get starting data and callbacks. User actions flow back through lambdas that hold a QPointer to
 * the state, so a late call finds null instead of a dangling pointer. Actions that wait for the
 * user or for a save are coroutines started detached.
 */
#include "screens/shell/section_pages.h"

#include "async/detached.h"
#include "connection/vpn_control.h"
#include "cycle/cycle_shell_actions.h"
#include "forecast/forecast_refresh.h"
#include "kit/page.h"
#include "look/daily_look_picture_request.h"
#include "platform/qt_url_opener.h"
#include "platform/settings_store.h"
#include "screens/career/career_page.h"
#include "screens/companion/shell_companion_page.h"
#include "screens/compatibility/compatibility_page.h"
#include "screens/connection/connection_page.h"
#include "screens/cycle/cycle_page.h"
#include "screens/onboarding/shell_onboarding_page.h"
#include "screens/profile/shell_profile_page.h"
#include "screens/today/today_page.h"
#include "shell/mirava_shell_state.h"
#include "shell/profile_actions.h"
#include "shell/save_failure_notice.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// The shell owns its pages and outlives them: its clock is borrowed.
std::shared_ptr<const Clock> borrowedClock(const MiravaShellState& state) {
    // Aliasing constructor with an empty owner: the pointer refers to the state's clock but counts
    // no references and deletes nothing. It is valid only as long as the state lives.
    return std::shared_ptr<const Clock>(std::shared_ptr<const Clock>(), &state.clock());
}

// The lambdas copy the shared pointers to the prompts and the share sheet, so these services stay
// alive as long as the page can call them.
QWidget* todayPage(MiravaShellState& state, const SectionPageServices& services) {
    QPointer<MiravaShellState> shell(&state);
    TodayActions actions;
    actions.chooseSign = [shell, prompts = services.prompts] {
        // A click handler cannot await, so the task runs detached; the wrapper takes the same
        // guarded pointer as the action.
        runDetached(reportingSaveFailure(shell, chooseSign(shell, prompts)));
    };
    actions.share = [shell, shareSheet = services.shareSheet] {
        runDetached(share(shell, shareSheet));
    };
    actions.editJournal = [shell, prompts = services.prompts] {
        runDetached(reportingSaveFailure(shell, editJournal(shell, prompts)));
    };
    actions.openCycleFromAssistant = [shell] {
        // This action runs at once and takes a reference, so the pointer must be checked before it
        // is dereferenced. The coroutines above receive the QPointer itself.
        if (shell)
            openCycleFromAssistant(*shell);
    };
    actions.refreshForecast = [shell] { runDetached(refreshForecast(shell)); };
    actions.openProfile = [shell] {
        if (shell)
            shell->selectSection(u"profile"_s);
    };
    // The configuration is copied once, when the page is built, and the picture callback captures
    // that copy. It therefore needs no access to the state.
    const ServiceConfig service = state.api().config();
    auto* page = new TodayPage(borrowedClock(state), std::move(actions),
                               [service](QUrl url) { return fetchDailyLookPicture(service, url); });
    // The page is filled before the connection is made, because changed() reports only later
    // changes.
    page->setValues(todayValuesFrom(state.fields()));
    // The page is the context object, so Qt drops the connection when the page is destroyed.
    // `shell` needs no check here: the signal comes from the state itself.
    QObject::connect(&state, &MiravaShellState::changed, page,
                     [page, shell] { page->setValues(todayValuesFrom(shell->fields())); });
    return page;
}

// The settings are handed over once and changed() is not connected. The save task is returned to
// the page rather than detached, so the page can await its outcome.
QWidget* cyclePage(MiravaShellState& state) {
    QPointer<MiravaShellState> shell(&state);
    return new CyclePage(state.fields().cycleSettings, borrowedClock(state),
                         [shell](CycleSettings settings) { return saveCycle(shell, settings); });
}

QWidget* connectionPage(MiravaShellState& state, const SectionPageServices& services) {
    QPointer<MiravaShellState> shell(&state);
    auto* page = new ConnectionPage([shell, prompts = services.prompts] {
        runDetached(reportingSaveFailure(shell, toggleVpn(shell, prompts)));
    });
    page->setValues(state.fields().tunnelStatus, state.fields().vpnBusy);
    QObject::connect(&state, &MiravaShellState::changed, page, [page, shell] {
        page->setValues(shell->fields().tunnelStatus, shell->fields().vpnBusy);
    });
    return page;
}

// The career stores keep their keys in the shell's settings store.
QCoro::Task<std::shared_ptr<SettingsStore>> shellSettings(QPointer<MiravaShellState> shell) {
    // As this is a coroutine, the exception is kept in the task and reaches the caller when it
    // awaits the result, not at the call. The pointer is taken by value because the coroutine may
    // outlive the caller's variable.
    if (!shell)
        throw std::runtime_error("the application is closing");
    co_return co_await shell->settings();
}

QWidget* careerPage(MiravaShellState& state) {
    QPointer<MiravaShellState> shell(&state);
    CareerPageServices services;
    services.service = state.api().config();
    services.openSettings = [shell] { return shellSettings(shell); };
    services.clock = borrowedClock(state);
    services.urlOpener = std::make_shared<QtUrlOpener>();
    // Read at each call rather than copied now, so a later change of the id is seen; without a
    // state the id is empty.
    services.installId = [shell] { return shell ? shell->fields().installId : QString(); };
    return new CareerPage(std::move(services));
}

} // namespace

// An id without a case gets an empty Page instead of null, so the caller always has a widget to
// show.
QWidget* createSectionPage(const QString& sectionId, MiravaShellState& state,
                           const SectionPageServices& services) {
    QWidget* page = nullptr;
    if (sectionId == u"today")
        page = todayPage(state, services);
    else if (sectionId == u"cycle")
        page = cyclePage(state);
    else if (sectionId == u"companion")
        page = shellCompanionPage(state, services.prompts, services.clipboard);
    else if (sectionId == u"compatibility")
        page = new CompatibilityPage;
    else if (sectionId == u"connection")
        page = connectionPage(state, services);
    else if (sectionId == u"career")
        page = careerPage(state);
    else if (sectionId == u"profile")
        page = shellProfilePage(state, services.prompts);
    else
        page = new Page;
    // The object name comes from the id, for example "today" gives "todayPage". Ids that fall to
    // the empty page are named the same way.
    page->setObjectName(sectionId + u"Page"_s);
    return page;
}

QWidget* createOnboardingPage(MiravaShellState& state) {
    QWidget* page = shellOnboardingPage(state);
    page->setObjectName(u"onboardingPage"_s);
    return page;
}

} // namespace mirava
