/*
 * Shows the main window's content as a view of the shell state. Each change signal runs redraw(),
 * which picks one of three views: loading, onboarding or the section pages with the navigation
 * bar. User choices go the other way, into the state, and are shown by a later redraw. Loading
 * begins with the first show event. Only the visible section's page is built at once; the others
 * follow after the window's next update request, so the first frame does not wait for them.
 */
#include "screens/shell/mirava_shell.h"

#include "accessibility/accessible_marks.h"
#include "async/detached.h"
#include "kit/navigation_bar.h"
#include "kit/page.h"
#include "kit/progress_spinner.h"
#include "kit/snackbar.h"
#include "kit/tab_order.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_share_sheet.h"
#include "screens/prompts/widget_prompts.h"
#include "screens/shell/section_destinations.h"
#include "screens/updates/update_banner.h"
#include "shell/mirava_shell_state.h"

#include <QApplication>
#include <QEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

// A page's scrolling column takes the focus when clicked, so screen readers
// list it: it is named as the page.
void nameScrollingColumn(QWidget& page) {
    // The search covers nested children and takes the first match. The column copies the page's
    // name, so the page must be named before this runs.
    if (auto* column = page.findChild<Page*>())
        accessibility::setName(*column, page.accessibleName());
}

} // namespace

MiravaShell::MiravaShell(MiravaShellState* state, QWidget* parent)
    : QWidget(parent), m_state(state), m_services{std::make_shared<WidgetPrompts>(this),
                                                  std::make_shared<QtShareSheet>(
                                                      this, std::make_shared<QtClipboard>()),
                                                  std::make_shared<QtClipboard>()},
      m_bannerSlot(new QWidget(this)), m_content(new QStackedWidget(this)),
      m_loadingView(new ProgressSpinner(48)), m_sections(new QStackedWidget),
      m_navigation(new NavigationBar(this)) {
    // The shell becomes the state's owner, and the state is deleted along with it.
    m_state->setParent(this);

    m_bannerSlot->setObjectName(u"updateBannerSlot"_s);
    auto* bannerLayout = new QVBoxLayout(m_bannerSlot);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    bannerLayout->addWidget(new UpdateBanner(*m_state));
    m_bannerSlot->hide();

    m_loadingView->setObjectName(u"loadingIndicator"_s);
    m_sections->setObjectName(u"sectionPages"_s);
    m_content->addWidget(m_loadingView);
    m_content->addWidget(m_sections);

    m_navigation->setObjectName(u"navigationBar"_s);
    m_navigation->setAccessibleName(u"Навигация"_s);
    m_navigation->hide();
    connect(m_navigation, &NavigationBar::destinationSelected, this,
            &MiravaShell::chooseDestination);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bannerSlot);
    layout->addWidget(m_content, 1);
    layout->addWidget(m_navigation);

    // Any change redraws the whole shell, so redraw() has to be cheap when nothing it shows has
    // changed.
    connect(m_state, &MiravaShellState::changed, this, &MiravaShell::redraw);
    connect(m_state, &MiravaShellState::noticeRequested, this,
            [this](const QString& text, bool lasting) {
                SnackbarMessage message;
                message.text = text;
                message.sticky = lasting;
                Snackbar::show(this, std::move(message));
            });
    connect(m_state, &MiravaShellState::actionNoticeRequested, this,
            [this](const QString& text, const QString& actionText,
                   const std::function<void()>& action) {
                SnackbarMessage message;
                message.text = text;
                message.actionText = actionText;
                message.onAction = action;
                // A notice with an action is always sticky, while for a plain notice the sender
                // decides through `lasting`.
                message.sticky = true;
                Snackbar::show(this, std::move(message));
            });
    // Draws the current fields once, without waiting for the first change signal.
    redraw();
}

void MiravaShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times, for example after being hidden; the flag makes loading
    // start just once.
    if (!m_loadStarted) {
        m_loadStarted = true;
        runDetached(startUp());
        // Drawn while start-up waits for the disk, off the path to the first frame.
        QTimer::singleShot(0, this, [] { prepareSectionIcons(); });
    }
}

QCoro::Task<> MiravaShell::startUp() {
    // The shell may be destroyed while load() is suspended, so the handler checks this weak
    // pointer before it touches the object again.
    QPointer<MiravaShell> self(this);
    try {
        co_await m_state->load();
    } catch (const std::exception& error) {
        if (self)
            emit startUpFailed(QString::fromUtf8(error.what()));
    }
}

// The checks go in order of precedence: loading hides everything else, then onboarding, then the
// sections. The banner is updated before any early return, so it can appear in all three views.
void MiravaShell::redraw() {
    const ShellFields& fields = m_state->fields();
    m_bannerSlot->setVisible(fields.update.has_value());
    if (fields.loading) {
        m_content->setCurrentWidget(m_loadingView);
        m_navigation->hide();
        return;
    }
    if (!fields.onboarded()) {
        // The onboarding page is built on first need and reused by later redraws, which keeps its
        // widgets between state changes.
        if (!m_onboarding) {
            m_onboarding = createOnboardingPage(*m_state);
            m_content->addWidget(m_onboarding);
        }
        m_content->setCurrentWidget(m_onboarding);
        m_navigation->hide();
        return;
    }
    showSections();
}

// Brings pages, tabs and selection in line with the fields. syncPages() has to run first, because
// the page made current further down must already exist.
void MiravaShell::showSections() {
    const ShellFields& fields = m_state->fields();
    const QStringList ids = miravaNavigationSectionIds(fields.enabledModules);
    // An unknown section gives indexOf() = -1, which max() turns into 0, so the first section is
    // shown. This needs at least one id in the list.
    const int selected = std::max(0, int(ids.indexOf(fields.section)));
    syncPages(ids, ids[selected]);

    QStringList labels;
    for (const QString& id : ids)
        labels.append(sectionLabel(id, fields));
    // Tabs are replaced only when the ids or the labels differ from the last ones set, so other
    // changes leave the bar's destinations alone.
    if (ids != m_sectionIds || labels != m_destinationLabels) {
        QList<NavigationDestination> destinations;
        for (const QString& id : ids)
            destinations.append(sectionDestination(id, fields));
        m_navigation->setDestinations(destinations);
        // chooseDestination() looks up tab indices in this list, so it must be stored in the same
        // order as the destinations just set.
        m_sectionIds = ids;
        m_destinationLabels = labels;
        for (int i = 0; i < ids.size(); ++i) {
            // Pages that are not built yet are missing from the map and are skipped;
            // addSectionPage() names them when they are created.
            if (QWidget* page = m_pages.value(ids[i])) {
                accessibility::setName(*page, labels[i]);
                nameScrollingColumn(*page);
            }
        }
    }
    m_navigation->setCurrentIndex(selected);
    m_sections->setCurrentWidget(m_pages.value(ids[selected]));
    m_content->setCurrentWidget(m_sections);
    m_navigation->show();
}

// Drops the pages of sections that are gone and builds the visible one if needed. Other missing
// pages are only marked as pending.
void MiravaShell::syncPages(const QStringList& sectionIds, const QString& visibleId) {
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (sectionIds.contains(it.key())) {
            ++it;
            continue;
        }
        m_sections->removeWidget(it.value());
        // Deletion waits for the event loop, since the redraw may have been set off from within
        // the page being removed.
        it.value()->deleteLater();
        it = m_pages.erase(it);
    }
    if (!m_pages.contains(visibleId)) {
        addSectionPage(visibleId);
    }
    // The pages left all belong to current sections, so a smaller count means some are missing:
    // one page for four sections gives 1 < 4.
    m_hiddenPagesPending = m_pages.size() < sectionIds.size();
    // Installing the same filter again only moves it, so repeated redraws do not make it run twice
    // per event.
    if (m_hiddenPagesPending)
        window()->installEventFilter(this);
}

bool MiravaShell::eventFilter(QObject* watched, QEvent* event) {
    // The window is about to paint the visible page; the missing pages are
    // built in the next turn of the event loop, once that frame is out.
    if (watched == window() && event->type() == QEvent::UpdateRequest && m_hiddenPagesPending) {
        // Clearing the flag and removing the filter first means one pending mark schedules one
        // build.
        m_hiddenPagesPending = false;
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &MiravaShell::buildHiddenPages);
    }
    // The event is only observed; the base class lets it continue to the window.
    return QWidget::eventFilter(watched, event);
}

void MiravaShell::buildHiddenPages() {
    // The state is read again here because it may have changed between scheduling this call and
    // running it.
    if (!m_state->fields().onboarded())
        return;
    for (const QString& id : miravaNavigationSectionIds(m_state->fields().enabledModules)) {
        if (m_pages.contains(id))
            continue;
        addSectionPage(id);
    }
}

// Pages register in both the stack and the map. Adding to a stack that already has a page keeps
// the current one, so hidden pages can be built without switching the view.
void MiravaShell::addSectionPage(const QString& sectionId) {
    QWidget* page = createSectionPage(sectionId, *m_state, m_services);
    // The page a navigation tab shows, named as its tab.
    accessibility::setRole(*page, QAccessible::Pane);
    // The name comes before nameScrollingColumn(), which copies it.
    accessibility::setName(*page, sectionLabel(sectionId, m_state->fields()));
    nameScrollingColumn(*page);
    m_sections->addWidget(page);
    m_pages.insert(sectionId, page);
}

// Tab moves through the banner, the content and the navigation bar in that order. When focus sits
// in some other widget, or no move could be made, Qt's own handling takes over.
bool MiravaShell::focusNextPrevChild(bool next) {
    const QList<QWidget*> regions{m_bannerSlot, m_content, m_navigation};
    QWidget* focused = QApplication::focusWidget();
    // No focused widget counts as being inside the regions, so the first Tab press also follows
    // this order.
    const bool inRegions =
        !focused || std::any_of(regions.begin(), regions.end(), [focused](QWidget* region) {
            return region == focused || region->isAncestorOf(focused);
        });
    if (inRegions && moveFocusAlong(tabStops(regions), next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

// Only tells the state which section was chosen; the page itself is switched in showSections(). An
// index outside the current tabs is ignored.
void MiravaShell::chooseDestination(int index) {
    if (index >= 0 && index < m_sectionIds.size())
        m_state->selectSection(m_sectionIds[index]);
}

} // namespace mirava
