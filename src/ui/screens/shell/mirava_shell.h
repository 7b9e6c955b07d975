#pragma once

#include "screens/shell/section_pages.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class QStackedWidget;

namespace mirava {

class MiravaShellState;
class NavigationBar;

// The window's content: the update banner slot, then a progress indicator
// while loading, the onboarding page until the profile is complete, or the
// section pages with the bottom navigation bar. A view over
// MiravaShellState, redrawn on every `changed()`. Section pages are built
// once and kept while their section exists; the visible one first, the
// hidden ones right after the first frame. The state's notices appear as
// snackbars.
class MiravaShell : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `state`. Start-up begins when the shell is first shown.
    explicit MiravaShell(MiravaShellState* state, QWidget* parent = nullptr);

    MiravaShellState& state() const { return *m_state; }
    // The page of a section, once built.
    QWidget* sectionPage(const QString& sectionId) const { return m_pages.value(sectionId); }
    // Where the update banner goes.
    QWidget* updateBannerSlot() const { return m_bannerSlot; }

signals:
    // Start-up could not run to its end (the settings store could not be
    // opened); the shell would otherwise show the progress indicator forever.
    void startUpFailed(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab walks the banner and the visible page top to bottom, then the
    // navigation bar as one stop; a layer open above them keeps its own order.
    bool focusNextPrevChild(bool next) override;

private:
    QCoro::Task<> startUp();
    void redraw();
    void showSections();
    void syncPages(const QStringList& sectionIds, const QString& visibleId);
    void buildHiddenPages();
    void addSectionPage(const QString& sectionId);
    void chooseDestination(int index);

    MiravaShellState* m_state;
    SectionPageServices m_services;
    QWidget* m_bannerSlot;
    QStackedWidget* m_content;
    QWidget* m_loadingView;
    QStackedWidget* m_sections;
    QWidget* m_onboarding = nullptr;
    NavigationBar* m_navigation;
    QHash<QString, QWidget*> m_pages;
    QStringList m_sectionIds;
    QStringList m_destinationLabels;
    bool m_hiddenPagesPending = false;
    bool m_loadStarted = false;
};

} // namespace mirava
