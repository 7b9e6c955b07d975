/*
 * Drives the career page with mouse and keyboard and checks its widgets, its layout and its
 * controller's state. One reference service process serves the whole run, while the folder, clock
 * and recording browser are renewed before each test. A test that needs stored data writes it
 * first, then calls openScreen, which returns once the first loads have ended; the helpers that
 * use the page depend on that call. Answers arrive through the event loop, so the tests wait for a
 * state with the QTRY macros instead of reading it at once.
 */
#include "career/career_controller.h"
#include "career/career_profile_store.h"
#include "career/vacancy_pipeline_store.h"
#include "kit/card.h"
#include "kit/choice_chips.h"
#include "kit/modal_dialog.h"
#include "kit/text_field.h"
#include "net/http_request.h"
#include "platform/settings_store.h"
#include "platform/url_opener.h"
#include "screens/career/career_page.h"
#include "screens/career/source_row.h"
#include "screens/career/stage_menu.h"
#include "screens/career/vacancy_card.h"
#include "screens/career/vacancy_list.h"
#include "support/career_fixtures.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/screenshot_folder.h"
#include "support/wait_for_task.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace mirava;
using namespace mirava::test;
using namespace Qt::StringLiterals;

namespace {

const QDateTime morning(QDate(2026, 12, 15), QTime(9, 30));

// Several widgets may carry the same object name, and findChild could return a hidden one. A child
// also counts as hidden when a parent of it is, so the result is really showing; null when none
// is.
template <typename T> T* visibleChild(const QWidget* root, const QString& name) {
    for (T* child : root->findChildren<T*>(name)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// A missing label gives an empty text, so comparing it with an expected wording fails the test
// instead of crashing it.
QString labelText(const QWidget* root, const QString& name) {
    const QLabel* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

// A widget's rectangle in the coordinates of `root`.
QRect rectIn(const QWidget* widget, const QWidget* root) {
    // `root` has to be an ancestor of `widget`, which mapTo requires. The size is the widget's
    // own, so parts clipped by a scroll area still count.
    return QRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
}

} // namespace

// The career screen on real widgets against the reference service.
class TestCareerPage : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase and kept for the whole run; the other members are renewed per
    // test or per screen.
    std::unique_ptr<ReferenceServiceProcess> m_service;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<FakeClock> m_clock;
    std::shared_ptr<RecordingUrlOpener> m_browser;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through its layout, so it is valid only between openScreen and cleanup.
    CareerPage* m_page = nullptr;
    // Not reset between tests: every screen opened in a run introduces itself to the shared
    // service under an id of its own, such as "career-page-1" and then "career-page-2".
    int m_installations = 0;

    QString settingsPath() const { return m_dir->filePath(u"settings.json"_s); }

    void storeProfile(const CareerProfile& profile) const {
        // The temporary store lives until the end of this statement, and waitForTask returns only
        // when the save has ended, so the task can't outlive the store.
        waitForTask(CareerProfileStore(settingsIn(settingsPath())).save(profile));
    }

    // Opens the screen in a window of the given size and waits until the
    // account status and the daily selection are in.
    void openScreen(QSize size = QSize(480, 900)) {
        const QString installId = u"career-page-"_s + QString::number(++m_installations);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new CareerPage(CareerPageServices{m_service->serviceConfig(),
                                                   settingsIn(settingsPath()), m_clock, m_browser,
                                                   [installId] { return installId; }});
        // Adding the page to the layout makes the window its parent, which then deletes it.
        layout->addWidget(m_page);
        m_window->show();
        // Widgets get keyboard focus only in an active window, and the tests that check hasFocus
        // depend on this.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // A load that fails ends this wait too, which lets a test open the screen with a fault set
        // and look at the error.
        QTRY_VERIFY_WITH_TIMEOUT(!controller().busy() && !controller().dailyLoading(),
                                 test::patienceMs);
        // Nothing the screen builds may take the activation from its window.
        QVERIFY(m_window->isActiveWindow());
    }

    // Needs an open screen: m_page is null before openScreen and after cleanup.
    CareerController& controller() const { return m_page->controller(); }

    QList<QCheckBox*> dailyCheckBoxes() const {
        return m_page->findChild<VacancyList*>(u"dailyList"_s)->checkBoxes();
    }

    ModalDialog* waitForDialog(const QString& name) const {
        ModalDialog* dialog = nullptr;
        // The QTRY macros leave the enclosing function with a plain return, which a function
        // returning a pointer can't have, hence the lambda. On a timeout the failure is recorded
        // and the result is null, so callers check it before they use the dialog.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((dialog = visibleChild<ModalDialog>(m_window.get(), name)),
                                     test::patienceMs);
        }();
        return dialog;
    }

    QScrollArea* scrollArea() const { return m_page->findChild<QScrollArea*>(); }

    // Where `widget` is on screen: its top in the page's view.
    int topInView(const QWidget* widget) const {
        // Layout changes are posted, not done at once. Without this flush the position could be
        // the one from before the last change. The result is negative for a widget that starts
        // above the visible part.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return widget->mapTo(scrollArea()->viewport(), QPoint(0, 0)).y();
    }

    // The whole rectangle has to lie in the viewport; a widget cut off by a single pixel is not in
    // view.
    bool inView(const QWidget* widget) const {
        const QWidget* viewport = scrollArea()->viewport();
        return widget->isVisible() && viewport->rect().contains(rectIn(widget, viewport));
    }

    // Scrolls so that `widget` starts `y` pixels below the top of the view.
    void scrollTo(const QWidget* widget, int y) const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QScrollBar* bar = scrollArea()->verticalScrollBar();
        // With the bar at 100, the widget's top at 500 and `y` 300, the bar goes to 300 and the
        // widget moves up by 200.
        bar->setValue(bar->value() + topInView(widget) - y);
        // The bar clamps its value to its range, so on a page too short to scroll that far the
        // widget would stop elsewhere; this catches it.
        QCOMPARE(topInView(widget), y);
    }

    void scrollToEnd() const {
        // The bar's maximum follows from the height of the laid-out content, so pending layouts go
        // first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QScrollBar* bar = scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
    }

    void saveScreenshot(QWidget* widget, const QString& fileName) const {
        const QString folder = test::screenshotFolder(*m_dir);
        // Layouts asked for by the last change are laid out before the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(widget->grab().toImage().save(QDir(folder).filePath(fileName)));
    }

private slots:
    void initTestCase() {
        // Runs before the first widget is built, so that all screens are created under the
        // application's theme.
        theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        m_service = std::make_unique<ReferenceServiceProcess>();
    }

    void init() {
        // Replacing the object removes the previous test's folder, so no profile or pipeline
        // carries over. By then cleanup has already destroyed the page that used it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_clock = std::make_shared<FakeClock>(morning);
        m_browser = std::make_shared<RecordingUrlOpener>();
    }

    void cleanup() {
        // Destroys the page along with the window, also after a failed test; the raw pointer is
        // cleared so that it doesn't dangle.
        m_window.reset();
        m_page = nullptr;
    }

    // Daily card → ticks by keyboard → batch → confirm the facts → the batch
    // dialog with one chip per ticked vacancy.
    void dailySelectionToBatchDrafts() {
        storeProfile(projectManager());
        openScreen();
        QCOMPARE(labelText(m_page, u"dailyStatus"_s),
                 u"Только свежие и ещё не просмотренные варианты. Лучшие — выше."_s);
        QCOMPARE(labelText(m_page, u"selectionText"_s), u"Выбрано: 3 из 5"_s);
        const QList<QCheckBox*> boxes = dailyCheckBoxes();
        QCOMPARE(boxes.size(), 5);
        QList<bool> ticks;
        for (const QCheckBox* box : boxes)
            ticks.append(box->isChecked());
        // The first three vacancies come ticked, which is where "3 из 5" comes from.
        QCOMPARE(ticks, QList<bool>({true, true, true, false, false}));

        boxes[0]->setFocus();
        QTest::keyClick(boxes[0], Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(labelText(m_page, u"selectionText"_s), u"Выбрано: 2 из 5"_s,
                                  test::patienceMs);
        // The focus has to outlast the update that the tick sets off, or keyboard users would lose
        // their place in the list.
        QVERIFY(boxes[0]->hasFocus());
        QTest::keyClick(boxes[0], Qt::Key_Tab);
        QTRY_VERIFY_WITH_TIMEOUT(!boxes[0]->hasFocus(), test::patienceMs);
        // Check boxes and matches are in the same order, so the first box stands for the first
        // match.
        QVERIFY(!controller().selectedIds().contains(controller().dailyMatches()[0].vacancy.id));

        // A copy from before the batch starts. With the first vacancy unticked, the two left are
        // at indexes 1 and 2, and the chips below number them 1 and 2.
        const QList<CareerMatch> daily = controller().dailyMatches();
        auto* batchButton = m_page->findChild<QPushButton*>(u"prepareSelectedButton"_s);
        QVERIFY(batchButton->isEnabled());
        QTest::mouseClick(batchButton, Qt::LeftButton);
        ModalDialog* facts = waitForDialog(u"experienceDialog"_s);
        QVERIFY(facts);
        QCOMPARE(facts->accessibleName(), u"Проверьте факты для 2 откликов"_s);
        QTest::mouseClick(facts->findChild<QPushButton*>(u"confirmExperienceButton"_s),
                          Qt::LeftButton);

        ModalDialog* batch = waitForDialog(u"batchDraftDialog"_s);
        QVERIFY(batch);
        // The controller stays busy as long as the batch dialog is open; closing it is what ends
        // the wait further down.
        QVERIFY(controller().busy());
        auto* chips = batch->findChild<ChoiceChips*>(u"batchChips"_s);
        QCOMPARE(chips->count(), 2);
        QCOMPARE(chips->chip(0)->text(), u"1. "_s + daily[1].vacancy.employer);
        QCOMPARE(chips->chip(1)->text(), u"2. "_s + daily[2].vacancy.employer);
        // The dialog opens on the first chip's vacancy without a click.
        QCOMPARE(labelText(batch, u"batchVacancyTitle"_s), daily[1].vacancy.title);
        QVERIFY(!labelText(batch, u"draftCoverLetter"_s).isEmpty());
        // The dialog opens tall enough for the draft (up to its 460-pixel cap), not at the
        // height of the chips alone.
        auto* draftArea = batch->findChild<QScrollArea*>();
        QVERIFY(draftArea);
        QTRY_VERIFY_WITH_TIMEOUT(draftArea->isVisible(), test::patienceMs);
        QCOMPARE(draftArea->height(), 460);
        saveScreenshot(m_window.get(), u"career-batch.png"_s);

        QTest::mouseClick(batch->findChild<QPushButton*>(u"closeBatchButton"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!controller().busy(), test::patienceMs);
        QVERIFY(controller().errorText().isEmpty());
    }

    void untickingEveryVacancyDisablesTheBatch() {
        storeProfile(projectManager());
        openScreen();
        // The list of boxes is fetched once, before the first click, so the loop relies on the
        // page keeping its check boxes when a tick changes. Only ticked ones are clicked, since a
        // click would tick the others.
        for (QCheckBox* box : dailyCheckBoxes()) {
            if (box->isChecked())
                box->click();
        }
        QCOMPARE(labelText(m_page, u"selectionText"_s), u"Выбрано: 0 из 5"_s);
        QVERIFY(!m_page->findChild<QPushButton*>(u"prepareSelectedButton"_s)->isEnabled());
    }

    // Linking Habr Career in the browser shows once the window is back in the
    // foreground.
    void linkingHabrCareerShowsAfterReturning() {
        openScreen();
        auto* habr = m_page->findChild<SourceRow*>(u"habrRow"_s);
        QCOMPARE(habr->textLabel()->text(), u"Хабр Карьера"_s);
        QVERIFY(habr->connectButton()->isVisible());
        // The click reaches the recording opener, so no real browser starts and the link can be
        // read back.
        QTest::mouseClick(habr->connectButton(), Qt::LeftButton);
        QCOMPARE(m_browser->opened.size(), 1);

        // The test plays the browser's part and fetches the link itself, so the service learns of
        // the linking while the page still shows the old state.
        HttpRequest request;
        request.url = m_browser->opened.first();
        const HttpResponse page = waitForTask(
            sendHttpRequest(m_service->serviceConfig(), request, CareerApi::defaultLimits));
        QCOMPARE(page.statusCode, 200);

        // Called directly in place of a real switch back to the application, which a test can't
        // count on the platform to deliver.
        m_page->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE_WITH_TIMEOUT(habr->textLabel()->text(), u"Хабр Карьера подключена"_s,
                                  test::patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!habr->connectButton()->isVisible(), test::patienceMs);
        // Only the linked source changes its text; the other row stays as it was.
        QCOMPARE(m_page->findChild<SourceRow*>(u"hhRow"_s)->textLabel()->text(), u"HeadHunter"_s);
    }

    // A stage chosen on a daily card puts the vacancy into the pipeline panel;
    // removal from the panel's menu hides the panel again.
    void stageFromCardFillsThePipeline() {
        storeProfile(projectManager());
        openScreen();
        QVERIFY(!m_page->findChild<QWidget*>(u"pipelineSlot"_s)->isVisible());
        auto* card = m_page->findChild<VacancyList*>(u"dailyList"_s)->cards().first();
        const QString id = controller().dailyMatches().first().vacancy.id;
        card->stageMenu()->openMenu();
        // The action at index 1 is the "applied" stage, as the check of stageOf below confirms.
        card->stageMenu()->menu()->actions().at(1)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(visibleChild<QWidget>(m_page, u"pipelinePanel"_s),
                                 test::patienceMs);
        QCOMPARE(controller().stageOf(id), std::optional(VacancyStage::applied));
        // One vacancy is tracked and it has only been applied for, so no interview counts towards
        // the share.
        QCOMPARE(labelText(m_page, u"pipelineConversion"_s), u"Конверсия в собеседование: 0%"_s);
        saveScreenshot(m_window.get(), u"career-pipeline.png"_s);

        auto* rowMenu = visibleChild<StageMenu>(m_page, u"pipelineStageMenu"_s);
        QVERIFY(rowMenu);
        QCOMPARE(rowMenu->menu()->actions().size(), 5);
        // The last of the five actions removes the vacancy from the pipeline, after which it has
        // no stage at all.
        rowMenu->menu()->actions().last()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->findChild<QWidget*>(u"pipelineSlot"_s)->isVisible(),
                                 test::patienceMs);
        QCOMPARE(controller().stageOf(id), std::nullopt);
    }

    void cardPreparesOneDraft() {
        storeProfile(projectManager());
        openScreen();
        auto* card = m_page->findChild<VacancyList*>(u"dailyList"_s)->cards().first();
        QTest::mouseClick(card->prepareButton(), Qt::LeftButton);
        ModalDialog* facts = waitForDialog(u"experienceDialog"_s);
        QVERIFY(facts);
        // For a single vacancy the title carries no count, unlike the batch's "для 2 откликов".
        QCOMPARE(facts->accessibleName(), u"Проверьте факты"_s);
        // Nothing has been typed yet, so the field must come filled in from the stored profile.
        QVERIFY(facts->findChild<TextField*>(u"experienceField"_s)->text().contains(u"CRM"_s));
        QTest::mouseClick(facts->findChild<QPushButton*>(u"confirmExperienceButton"_s),
                          Qt::LeftButton);
        ModalDialog* draft = waitForDialog(u"draftDialog"_s);
        QVERIFY(draft);
        QVERIFY(!labelText(draft, u"draftResumeFocus"_s).isEmpty());
        QTest::mouseClick(draft->findChild<QPushButton*>(u"closeDraftButton"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!controller().busy(), test::patienceMs);
    }

    void searchShowsResultsOrTheEmptyText() {
        openScreen();
        QVERIFY(visibleChild<QLabel>(m_page, u"searchEmpty"_s));
        auto* query = m_page->findChild<TextField*>(u"queryField"_s);
        // No profile is stored in this test, so this is the query the page starts with by itself.
        QCOMPARE(query->text(), u"Project Manager"_s);
        query->editor()->setFocus();
        QTest::keyClick(query->editor(), Qt::Key_Return);
        // Both conditions are needed: without results the search may not have begun, and while the
        // controller is busy it may not be finished.
        QTRY_VERIFY_WITH_TIMEOUT(!controller().searchResults().isEmpty() && !controller().busy(),
                                 test::patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!visibleChild<QLabel>(m_page, u"searchEmpty"_s), test::patienceMs);
        const auto cards = m_page->findChild<VacancyList*>(u"searchResults"_s)->cards();
        QCOMPARE(cards.size(), controller().searchResults().size());
    }

    // A failing search shows the one error line in the accent colour, brought
    // into view from the search field at the foot of the page; the search area
    // no longer invites a first search. The next search that works clears it.
    void failedSearchShowsTheErrorLine() {
        storeProfile(projectManager());
        openScreen();
        auto* error = m_page->findChild<QLabel*>(u"careerError"_s);
        QVERIFY(!error->isVisible());
        auto* searchButton = m_page->findChild<QToolButton*>(u"searchButton"_s);
        scrollToEnd();
        QVERIFY(!inView(error) && inView(searchButton));
        // Set after openScreen, so the daily selection has loaded normally and only the search
        // meets the fault.
        m_service->setFaults({u"career-vacancies=status:500"_s});
        QTest::mouseClick(searchButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible() && !controller().busy(), test::patienceMs);
        // Taken back before the second search, which has to succeed for the error line to go.
        m_service->setFaults({});
        QCOMPARE(error->text(), u"Не удалось загрузить вакансии. Попробуйте ещё раз."_s);
        QCOMPARE(error->palette().color(QPalette::WindowText), QColor(0x7A, 0x30, 0x45));
        QVERIFY(inView(error));
        QVERIFY(!visibleChild<QLabel>(m_page, u"searchEmpty"_s));

        QTest::mouseClick(m_page->findChild<QToolButton*>(u"searchButton"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!error->isVisible() && !controller().busy() &&
                                     !controller().searchResults().isEmpty(),
                                 test::patienceMs);
    }

    // A daily selection that can't be built says so on the error line, in
    // view, and the daily card does not call the selection empty.
    void failedDailySelectionIsNotAnEmptyOne() {
        storeProfile(projectManager());
        // Set before openScreen, so it hits the first daily load; it is lifted right afterwards
        // for the refresh below.
        m_service->setFaults({u"career-vacancies=status:500"_s});
        openScreen();
        m_service->setFaults({});
        auto* error = m_page->findChild<QLabel*>(u"careerError"_s);
        QCOMPARE(error->text(), u"Не удалось собрать подборку дня."_s);
        QVERIFY(inView(error));
        const auto* status = m_page->findChild<QLabel*>(u"dailyStatus"_s);
        // Either a hidden status or one without "нет" will do. The actual text is printed on
        // failure.
        QVERIFY2(!status->isVisible() || !status->text().contains(u"нет"_s),
                 qPrintable(status->text()));

        // The refresh button that works brings the selection and the text back.
        QTest::mouseClick(m_page->findChild<QToolButton*>(u"refreshDailyButton"_s), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(controller().dailyMatches().size(), 5, test::patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), test::patienceMs);
    }

    // What the user acts on stays where it is on screen while the page
    // changes around it: a daily card moved into the pipeline (the panel
    // appears above it) or asked for a draft (the sources card turns into a
    // spinner while busy).
    void actedOnCardStaysInPlace_data() {
        QTest::addColumn<bool>("draft");
        QTest::newRow("stage from the card") << false;
        QTest::newRow("draft from the card") << true;
    }
    void actedOnCardStaysInPlace() {
        QFETCH(bool, draft);
        storeProfile(projectManager());
        openScreen();
        QTRY_COMPARE_WITH_TIMEOUT(controller().dailyMatches().size(), 5, test::patienceMs);
        // The third card, so there are other cards as well as the panels above it that could push
        // it down.
        VacancyCard* card = m_page->findChild<VacancyList*>(u"dailyList"_s)->cards().at(2);
        const QString id = controller().dailyMatches().at(2).vacancy.id;
        // Puts the card at a known place; the same 300 is expected again after the page has
        // changed.
        scrollTo(card, 300);
        if (!draft) {
            QTest::mouseClick(card->stageMenu(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(card->stageMenu()->menu()->isVisible(), test::patienceMs);
            card->stageMenu()->menu()->actions().at(1)->trigger();
            // Triggering an action from code doesn't close the popup as a user's click would, so
            // it is closed by hand.
            card->stageMenu()->menu()->close();
            QTRY_VERIFY_WITH_TIMEOUT(visibleChild<QWidget>(m_page, u"pipelinePanel"_s),
                                     test::patienceMs);
            QCOMPARE(controller().stageOf(id), std::optional(VacancyStage::applied));
        } else {
            QTest::mouseClick(card->prepareButton(), Qt::LeftButton);
            ModalDialog* facts = waitForDialog(u"experienceDialog"_s);
            QVERIFY(facts);
            QTest::mouseClick(facts->findChild<QPushButton*>(u"confirmExperienceButton"_s),
                              Qt::LeftButton);
            ModalDialog* dialog = waitForDialog(u"draftDialog"_s);
            QVERIFY(dialog);
            QVERIFY(controller().busy());
            // Measured while the controller is still busy, and again at the end when the page has
            // changed back, so a jump in either direction fails.
            QCOMPARE(topInView(card), 300);
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"closeDraftButton"_s),
                              Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!controller().busy(), test::patienceMs);
        }
        // Compares pointers: the card has to be the same widget, not a rebuilt one. It comes
        // before the last measurement, which would otherwise use a deleted card.
        QVERIFY(m_page->findChild<VacancyList*>(u"dailyList"_s)->cards().contains(card));
        QCOMPARE(topInView(card), 300);
    }

    // A search started from the field at the foot of the page shows its
    // results under the field, in view.
    void searchResultsLandInView() {
        storeProfile(projectManager());
        openScreen();
        auto* query = m_page->findChild<TextField*>(u"queryField"_s);
        scrollToEnd();
        query->editor()->setFocus();
        QTest::keyClick(query->editor(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!controller().searchResults().isEmpty() && !controller().busy(),
                                 test::patienceMs);
        const auto cards = m_page->findChild<VacancyList*>(u"searchResults"_s)->cards();
        QVERIFY(!cards.isEmpty());
        // The field has to remain visible and the first result has to start in the upper half: in
        // a view 800 pixels high, above 400. It is retried because the page may still be scrolling
        // after the search has ended.
        QTRY_VERIFY_WITH_TIMEOUT(inView(query) && topInView(cards.first()) <
                                                      scrollArea()->viewport()->height() / 2,
                                 test::patienceMs);
    }

    // From the narrowest to a wide window the column fits without sideways
    // scrolling, stays at most 840 wide, and a card's texts never overlap.
    void layoutFitsTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("360 × 600") << QSize(360, 600);
        QTest::newRow("1920 × 1080") << QSize(1920, 1080);
    }

    void layoutFitsTheWindow() {
        QFETCH(QSize, size);
        CareerProfile profile = projectManager();
        storeProfile(profile);
        // Long title, employer and salary texts put the pipeline row under strain at the narrow
        // size.
        CareerVacancy longOne;
        longOne.id = u"long"_s;
        longOne.title = u"Руководитель проектов внедрения корпоративных информационных систем"_s;
        longOne.employer = u"Общество с ограниченной ответственностью «Очень Длинное Название "
                           u"Работодателя Без Пробелов»"_s;
        longOne.salaryLabel = u"от 350 000 до 450 000 ₽ до вычета налогов"_s;
        longOne.alternateUrl = u"https://career.habr.com/vacancies/1"_s;
        VacancyPipeline pipeline;
        pipeline.insert(longOne.id, TrackedVacancy{longOne, VacancyStage::interview, morning});
        // Written straight to the store, so the panel is filled when the screen opens and no stage
        // has to be chosen by hand.
        waitForTask(VacancyPipelineStore(settingsIn(settingsPath())).save(pipeline));
        openScreen(size);
        QTRY_VERIFY_WITH_TIMEOUT(visibleChild<QWidget>(m_page, u"pipelinePanel"_s),
                                 test::patienceMs);
        QApplication::processEvents();

        auto* scroll = m_page->findChild<QScrollArea*>();
        // A maximum of 0 means that there is nothing to scroll to sideways.
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        const QWidget* viewport = scroll->viewport();
        const auto cards = m_page->findChild<VacancyList*>(u"dailyList"_s)->cards();
        QVERIFY(!cards.isEmpty());
        for (const VacancyCard* card : cards) {
            const QRect box = rectIn(card, viewport);
            // QRect's right edge is left + width - 1, so a box that fills a 360-pixel view ends at
            // 359 and still passes.
            QVERIFY(box.left() >= 0 && box.right() < viewport->width());
            // The card widget may be 920 pixels wide, which is the 840 of the column and 40 more
            // on each side.
            QVERIFY(box.width() <= 840 + 2 * 40);
            QList<QRect> texts;
            for (const QString& name :
                 {u"vacancyScore"_s, u"vacancyTitle"_s, u"vacancyEmployer"_s, u"vacancySalary"_s}) {
                const QRect text = rectIn(card->findChild<QLabel*>(name), viewport);
                QVERIFY2(box.contains(text), qPrintable(name));
                // Each label is compared with those before it, so the four give six pairs. Labels
                // that merely touch don't intersect.
                for (const QRect& above : texts)
                    QVERIFY2(!above.intersects(text), qPrintable(name));
                texts.append(text);
            }
        }
        const QWidget* panel = visibleChild<QWidget>(m_page, u"pipelinePanel"_s);
        const QRect panelBox = rectIn(panel, viewport);
        QVERIFY(panelBox.right() < viewport->width());
        // Looks at nested children as well. Hidden ones are skipped because their geometry need
        // not be up to date.
        for (const QWidget* part : panel->findChildren<QWidget*>()) {
            if (part->isVisible())
                QVERIFY2(panelBox.contains(rectIn(part, viewport)), qPrintable(part->objectName()));
        }
    }

    // The screen with a daily selection, at 480 and 1280 wide: the cards, their
    // check boxes and the panels above share one left and one right edge.
    void screenshotOfDailySelection_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("file");
        QTest::newRow("480") << QSize(480, 900) << u"career-daily.png"_s;
        QTest::newRow("1280") << QSize(1280, 900) << u"career-daily-1280.png"_s;
    }
    void screenshotOfDailySelection() {
        QFETCH(QSize, size);
        QFETCH(QString, file);
        storeProfile(projectManager());
        openScreen(size);
        QTRY_VERIFY_WITH_TIMEOUT(!dailyCheckBoxes().isEmpty() &&
                                     dailyCheckBoxes().first()->isVisible(),
                                 test::patienceMs);
        const QWidget* viewport = scrollArea()->viewport();
        // The widget's rectangle includes room for the shadow. It is taken off here and from the
        // cards below, so that the visible edges are compared.
        const QRect panel = rectIn(m_page->findChild<Card*>(u"dailyCard"_s), viewport)
                                .marginsRemoved(Card::shadowMargins());
        for (const VacancyCard* card : m_page->findChild<VacancyList*>(u"dailyList"_s)->cards()) {
            const QRect box = rectIn(card, viewport).marginsRemoved(Card::shadowMargins());
            QCOMPARE(box.left(), panel.left());
            QCOMPARE(box.right(), panel.right());
        }
        // Each check box sits on its card's score line.
        for (const QCheckBox* box : dailyCheckBoxes()) {
            // The box and the score label share a parent, so the search finds the score of this
            // card and not of another.
            const QLabel* score = box->parentWidget()->findChild<QLabel*>(u"vacancyScore"_s);
            QVERIFY(score);
            // One pixel is allowed because the centre of a rectangle with an even height is
            // rounded.
            QVERIFY(qAbs(rectIn(box, viewport).center().y() -
                         rectIn(score, viewport).center().y()) <= 1);
        }
        saveScreenshot(m_window.get(), file);
    }
};

// Creates the QApplication that widgets need and that initTestCase casts to.
QTEST_MAIN(TestCareerPage)
#include "tst_career_page.moc"
