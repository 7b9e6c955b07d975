#include "accessibility/accessible_marks.h"
#include "accessibility/announcement.h"
#include "kit/bottom_sheet.h"
#include "kit/choice_chips.h"
#include "kit/editorial.h"
#include "kit/icon_button.h"
#include "kit/modal_dialog.h"
#include "kit/navigation_bar.h"
#include "kit/snackbar.h"
#include "kit/switch.h"
#include "kit/text_field.h"
#include "screens/prompts/gender_choice.h"
#include "support/patience.h"
#include "support/ui/accessibility_probe.h"
#include "task_outcome.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

using Answer = std::optional<QVariant>;

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QStringList names(const QList<test::AccessibleNode>& tree) {
    QStringList found;
    for (const test::AccessibleNode& node : tree)
        found << node.name;
    return found;
}

} // namespace

// What the kit's controls tell screen readers: roles, states, names, actions
// that do what a click does, and notices that reach AT-SPI.
class TestKitAccessibility : public QObject {
    Q_OBJECT

    QWidget* m_window = nullptr;
    QVBoxLayout* m_column = nullptr;

    template <typename W> W* add(W* widget) {
        m_column->addWidget(widget);
        return widget;
    }

private slots:
    void init() {
        m_window = new QWidget;
        m_window->setWindowTitle(u"Mirava"_s);
        m_column = new QVBoxLayout(m_window);
        m_window->resize(480, 900);
    }

    void cleanup() {
        delete m_window;
        m_window = nullptr;
    }

    // The bar is a page tab list; each destination a page tab, the current
    // one selected, and its action chooses it as a click does.
    void navigationBarIsAPageTabList() {
        auto* bar = add(new NavigationBar);
        bar->setDestinations({{QIcon(), QIcon(), u"Сегодня"_s},
                              {QIcon(), QIcon(), u"Карьера"_s},
                              {QIcon(), QIcon(), u"Профиль"_s}});
        m_window->show();
        QSignalSpy chosen(bar, &NavigationBar::destinationSelected);

        QCOMPARE(accessibleOf(bar)->role(), QAccessible::PageTabList);
        for (int i = 0; i < bar->count(); ++i) {
            QAccessibleInterface* tab = accessibleOf(bar->button(i));
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), bar->button(i)->label());
            QVERIFY(tab->state().selectable);
            QCOMPARE(bool(tab->state().selected), i == 0);
            QVERIFY(!tab->state().checkable);
            QCOMPARE(tab->actionInterface()->actionNames().first(),
                     QAccessibleActionInterface::pressAction());
        }

        test::AccessibleEventLog log;
        test::doAccessibleAction(bar->button(1), QAccessibleActionInterface::pressAction());
        QCOMPARE(chosen.count(), 1);
        // The change of selection is told as such (AT-SPI sends "selected").
        QCOMPARE(log.ofType(QAccessible::SelectionAdd).size(), 1);
        QCOMPARE(log.ofType(QAccessible::SelectionAdd).first().object.data(), bar->button(1));
        QCOMPARE(log.ofType(QAccessible::SelectionRemove).size(), 1);
        QCOMPARE(log.ofType(QAccessible::SelectionRemove).first().object.data(), bar->button(0));
        QCOMPARE(chosen.first().first().toInt(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(bar->currentIndex(), 1);
        QVERIFY(accessibleOf(bar->button(1))->state().selected);
        QVERIFY(!accessibleOf(bar->button(0))->state().selected);

        // The action on the selected tab keeps it selected, as a click does.
        test::doAccessibleAction(bar->button(1), QAccessibleActionInterface::toggleAction());
        QCoreApplication::processEvents();
        QCOMPARE(bar->currentIndex(), 1);
        QVERIFY(accessibleOf(bar->button(1))->state().selected);
    }

    // A switch is a check box whose actions toggle it through a click, so the
    // code listening to clicks hears about it.
    void switchActionsClickIt_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
        QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    }
    void switchActionsClickIt() {
        QFETCH(QString, action);
        auto* toggle = add(new Switch);
        toggle->setAccessibleName(u"Карьера"_s);
        m_window->show();
        QSignalSpy clicked(toggle, &QAbstractButton::clicked);

        QAccessibleInterface* iface = accessibleOf(toggle);
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QVERIFY(iface->state().checkable);
        QVERIFY(!iface->state().checked);
        QCOMPARE(iface->actionInterface()->actionNames().first(),
                 QAccessibleActionInterface::toggleAction());

        test::doAccessibleAction(toggle, action);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toBool(), true);
        QVERIFY(toggle->isChecked());
        QVERIFY(iface->state().checked);
    }

    // An exclusive choice is a row of radio buttons; the action picks one.
    void segmentsAreRadioButtons() {
        auto* gender = add(new GenderChoice);
        m_window->show();
        QSignalSpy picked(gender, &GenderChoice::genderPicked);

        for (int i = 0; i < gender->count(); ++i) {
            QAccessibleInterface* option = accessibleOf(gender->segment(i));
            QCOMPARE(option->role(), QAccessible::RadioButton);
            QVERIFY(!option->state().checked);
        }
        test::doAccessibleAction(gender->segment(1), QAccessibleActionInterface::pressAction());
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.first().first().toString(), u"female"_s);
        QVERIFY(accessibleOf(gender->segment(1))->state().checked);
        QVERIFY(!accessibleOf(gender->segment(0))->state().checked);
    }

    void chipsFollowTheirMode_data() {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QList<int>>("selectedAfterTwoActions");
        QTest::newRow("one of a kind") << true << QAccessible::RadioButton << QList<int>{1};
        QTest::newRow("one of many") << false << QAccessible::CheckBox << QList<int>{0, 1};
    }
    void chipsFollowTheirMode() {
        QFETCH(bool, single);
        QFETCH(QAccessible::Role, role);
        QFETCH(QList<int>, selectedAfterTwoActions);
        auto* chips =
            add(new ChoiceChips({u"Junior"_s, u"Middle"_s, u"Senior"_s},
                                single ? ChoiceChips::Mode::Single : ChoiceChips::Mode::Multiple));
        m_window->show();
        QSignalSpy changed(chips, &ChoiceChips::selectionChanged);
        const auto all = chips->findChildren<QAbstractButton*>();
        QCOMPARE(all.size(), 3);
        for (QAbstractButton* chip : all)
            QCOMPARE(accessibleOf(chip)->role(), role);
        test::doAccessibleAction(all[0], QAccessibleActionInterface::pressAction());
        test::doAccessibleAction(all[1], QAccessibleActionInterface::pressAction());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(chips->selectedIndexes(), selectedAfterTwoActions);
    }

    // A snackbar is a notification named by its text, said once as it
    // appears: AT-SPI hears "showing" of a notification object.
    void snackbarIsAnnouncedOnce() {
        add(new QLabel(u"Страница"_s));
        m_window->show();
        test::AccessibleEventLog log;
        Snackbar* bar = Snackbar::show(m_window, u"Запись сохранена"_s);
        QCOMPARE(log.shownNames(QAccessible::Notification), QStringList{u"Запись сохранена"_s});
        QAccessibleInterface* iface = accessibleOf(bar);
        QCOMPARE(iface->role(), QAccessible::Notification);
        QCOMPARE(iface->text(QAccessible::Name), u"Запись сохранена"_s);
        QVERIFY(iface->text(QAccessible::Description).isEmpty());
    }

    // announce() reaches AT-SPI the same way, once per call, without taking
    // the focus.
    void announcementsAreShownNotifications() {
        auto* field = add(new QPushButton(u"Отправить"_s));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        field->setFocus();
        test::AccessibleEventLog log;
        accessibility::announce(*field, u"Ассистент ответил"_s);
        accessibility::announce(*field, u"Ассистент ответил ещё раз"_s);
        QCOMPARE(log.shownNames(QAccessible::Notification),
                 (QStringList{u"Ассистент ответил"_s, u"Ассистент ответил ещё раз"_s}));
        QCOMPARE(QApplication::focusWidget(), field);
        QWidget* carrier = accessibility::announcer(*field);
        QVERIFY(carrier);
        QCOMPARE(carrier->focusPolicy(), Qt::NoFocus);
    }

    // While a dialog is open the window's tree holds the dialog only: modal,
    // named by its title; what lies behind comes back when it closes.
    void dialogHidesWhatIsBehind() {
        auto* behind = add(new QPushButton(u"За диалогом"_s));
        m_window->show();
        auto* dialog = new ModalDialog(behind, u"Удалить разговор?"_s,
                                       new QLabel(u"История будет удалена."_s));
        dialog->addCancelButton(u"Отмена"_s);
        dialog->addAcceptButton(u"Удалить"_s, true);
        const auto outcome = trackTask(dialog->open());

        QList<test::AccessibleNode> tree = test::accessibleTree(m_window);
        QVERIFY2(!names(tree).contains(u"За диалогом"_s), qPrintable(test::describe(tree)));
        const test::AccessibleNode* node = test::nodeOf(tree, dialog);
        QVERIFY(node);
        QCOMPARE(node->role, QAccessible::Dialog);
        QCOMPARE(node->name, u"Удалить разговор?"_s);
        QVERIFY(node->state.modal);
        QVERIFY(names(tree).contains(u"Удалить"_s));
        QVERIFY(names(tree).contains(u"История будет удалена."_s));

        dialog->dismiss();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(names(test::accessibleTree(m_window)).contains(u"За диалогом"_s),
                                 mirava::test::patienceMs);
    }

    // A sheet is a modal dialog named by its first heading; no touch gesture
    // and no layout word is said.
    void sheetIsADialogNamedByItsHeading() {
        auto* behind = add(new QPushButton(u"За панелью"_s));
        m_window->show();
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->addWidget(accessibility::heading(editorial(u"Личный дневник"_s, 28)));
        layout->addWidget(new QPushButton(u"Сохранить"_s));
        auto* sheet = new BottomSheet(behind, content);
        const auto outcome = trackTask(sheet->open());

        const QList<test::AccessibleNode> tree = test::accessibleTree(m_window);
        const test::AccessibleNode* node = test::nodeOf(tree, sheet);
        QVERIFY(node);
        QCOMPARE(node->role, QAccessible::Dialog);
        QCOMPARE(node->name, u"Личный дневник"_s);
        QVERIFY(node->state.modal);
        QVERIFY(!names(tree).contains(u"За панелью"_s));
        for (const QString& name : names(tree))
            QVERIFY2(!name.contains(u"Потяните"_s) && !name.contains(u"панель"_s),
                     qPrintable(name));
        QCOMPARE(accessibleOf(content->findChild<QLabel*>())->role(), QAccessible::Heading);

        sheet->dismiss();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    }

    // A field's error is its description (read with it when it takes the
    // focus) and shows under it; the next edit clears it.
    void fieldErrorIsItsDescription() {
        auto* field = add(new TextField(u"Ваше имя"_s));
        m_window->show();
        QWidget* editor = field->editor();
        field->setError(u"Заполните это поле"_s);
        QCOMPARE(accessibleOf(editor)->text(QAccessible::Description), u"Заполните это поле"_s);
        auto* note = field->findChild<QLabel*>(u"limitNote"_s);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), u"Заполните это поле"_s);

        QTest::keyClicks(editor, u"A"_s);
        QVERIFY(field->error().isEmpty());
        QVERIFY(accessibleOf(editor)->text(QAccessible::Description).isEmpty());
        QVERIFY(!note->isVisible());
    }

    // A label's text is readable through its text interface whatever its
    // name says; an unnamed label is named by its text; a typeset headline
    // reads as written.
    void labelsExposeTheirText() {
        auto* named = add(new QLabel(u"Не удалось связаться с модулем карьеры."_s));
        named->setAccessibleName(u"Ошибка"_s);
        auto* plain = add(new QLabel(u"Прогноз обновлён сегодня"_s));
        EditorialLabel* headline = add(editorial(u"Вакансии, на которые стоит откликнуться"_s, 28));
        m_window->show();

        QAccessibleTextInterface* text = accessibleOf(named)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), named->text());
        QCOMPARE(accessibleOf(plain)->text(QAccessible::Name), plain->text());
        QCOMPARE(accessibleOf(plain)->role(), QAccessible::StaticText);
        QAccessibleTextInterface* typeset = accessibleOf(headline)->textInterface();
        QVERIFY(typeset);
        QCOMPARE(typeset->text(0, typeset->characterCount()),
                 u"Вакансии, на которые стоит откликнуться"_s);
    }

    // A tool tip that repeats the name is not said again as a description.
    void toolTipsAreNotRepeated() {
        auto* later = add(new IconButton(theme::Icon::Close, u"Позже"_s));
        auto* refresh = add(new QPushButton(u"Прогноз из кэша"_s));
        refresh->setToolTip(u"Обновить"_s);
        m_window->show();
        QCOMPARE(accessibleOf(later)->text(QAccessible::Name), u"Позже"_s);
        QVERIFY(accessibleOf(later)->text(QAccessible::Description).isEmpty());
        QCOMPARE(accessibleOf(refresh)->text(QAccessible::Description), u"Обновить"_s);
    }

    // Setting a name or description to what it already is sends nothing.
    void unchangedNamesAreQuiet() {
        auto* button = add(new QPushButton(u"Обновить"_s));
        m_window->show();
        accessibility::setName(*button, u"Обновить"_s);
        test::AccessibleEventLog log;
        accessibility::setName(*button, u"Обновить"_s);
        accessibility::setDescription(*button, QString());
        QVERIFY(log.ofType(QAccessible::NameChanged).isEmpty());
        QVERIFY(log.ofType(QAccessible::DescriptionChanged).isEmpty());
        accessibility::setName(*button, u"Обновление открывается"_s);
        QCOMPARE(log.ofType(QAccessible::NameChanged).size(), 1);
    }
};

QTEST_MAIN(TestKitAccessibility)
#include "tst_kit_accessibility.moc"
