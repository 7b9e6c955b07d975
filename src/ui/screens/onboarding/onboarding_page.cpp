/*
 * Builds the form and keeps its widgets in step with a state object that holds the answers. Edits
 * flow from the fields into the state, and its changed signal comes back to redraw(), which
 * refreshes the birthday, the assistant field's gender and the button. The button starts the
 * state's save; a message requested by the state appears as a snackbar, and showMissing() then
 * marks the unanswered fields. The card must be built before the first redraw(), which uses the
 * pointers the build functions fill in.
 */
#include "screens/onboarding/onboarding_page.h"

#include "accessibility/accessible_marks.h"
#include "async/detached.h"
#include "kit/card.h"
#include "kit/cover_picture.h"
#include "kit/date_picker.h"
#include "kit/editorial.h"
#include "kit/page.h"
#include "kit/snackbar.h"
#include "kit/text_field.h"
#include "screens/look/installed_picture.h"
#include "screens/prompts/assistant_name_field.h"
#include "screens/prompts/gender_choice.h"
#include "screens/prompts/plain_label.h"
#include "shell/profile_text_limits.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int logoSize = 92;
constexpr int cardPadding = 22;

// The installed logo, decoded off the UI thread at its shown size.
class Logo : public QWidget {
public:
    Logo() : m_logo(new CoverPicture(this)) {
        setFixedSize(logoSize, logoSize);
        setAccessibleName(u"Mirava"_s);
        accessibility::setRole(*this, QAccessible::Graphic);
        m_logo->setSource({{}, installedPicturePath(u"assets/mirava/logo.png"_s)});
        // Decoding ends some time after construction, so the widget has to ask for a repaint
        // itself once the picture is there.
        connect(m_logo, &CoverPicture::ready, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Asked for at the logical size together with the screen's pixel ratio: at a ratio of 2
        // the 92-pixel square covers 184 device pixels a side. While the pixmap is null, nothing
        // is drawn and the area keeps its fixed size, so the page doesn't jump later.
        const QPixmap logo = m_logo->pixmap(size(), devicePixelRatioF());
        if (logo.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), logo);
    }

private:
    CoverPicture* m_logo;
};

// `widget` centred in a row of the column's width.
QWidget* centred(QWidget* widget) {
    // The equal stretches share the spare width, which leaves the widget between them in the
    // middle. Adding it to the layout makes the row its parent, so it is deleted with the row.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

QLabel* centredText(const QString& text, int pixelSize) {
    QLabel* label = plainLabel(text, pixelSize, theme::textSecondary);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

QWidget* divider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    // A plain child widget paints no background by default; without this the line would be
    // invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, theme::color(theme::cardBorder));
    line->setPalette(palette);
    return line;
}

} // namespace

OnboardingPage::OnboardingPage(OnboardingPageState::Complete onComplete,
                               std::shared_ptr<const Clock> clock, QWidget* parent)
    : QWidget(parent), m_clock(std::move(clock)),
      m_state(new OnboardingPageState(std::move(onComplete), this)), m_page(new Page) {
    setObjectName(u"onboardingPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    m_page->setSpacing(18);
    // Its scrolling column takes the focus when clicked: named as the page.
    accessibility::setName(*m_page, u"Знакомство"_s);
    m_page->addWidget(centred(new Logo));
    EditorialLabel* title = accessibility::heading(editorial(u"Добро пожаловать в Mirava"_s, 34));
    title->setAlignment(Qt::AlignHCenter);
    m_page->addWidget(title);
    m_page->addWidget(
        centredText(u"Познакомимся, чтобы сделать ежедневные материалы персональными."_s, 15));
    m_page->addWidget(new Card(buildCard(), cardPadding));
    m_page->addWidget(
        centredText(u"Данные используются для персонализации Mirava и подключения сервиса."_s, 12));

    // Connected after the card is built, since both handlers reach into its widgets.
    connect(m_state, &OnboardingPageState::changed, this, &OnboardingPage::redraw);
    connect(m_state, &OnboardingPageState::messageRequested, this, [this](const QString& text) {
        Snackbar::show(this, text);
        // Runs for each message, whatever its reason. When no answer is missing it returns at
        // once, and the snackbar is all the user sees.
        showMissing();
    });
    // The builders leave the birthday line and the button without text; this first call fills
    // them.
    redraw();
}

QWidget* OnboardingPage::buildCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    column->addWidget(accessibility::heading(
        plainLabel(u"Кто будет вашим собеседником?"_s, 16, theme::textPrimary, QFont::Bold)));

    m_gender = new GenderChoice;
    m_gender->setObjectName(u"assistantGenderChoice"_s);
    connect(m_gender, &GenderChoice::genderPicked, m_state,
            &OnboardingPageState::setAssistantGender);
    column->addWidget(m_gender);

    m_assistantName = new AssistantNameField;
    connect(m_assistantName, &TextField::textChanged, m_state,
            &OnboardingPageState::setAssistantNameInput);
    column->addWidget(m_assistantName);

    column->addWidget(divider());

    m_name = new TextField(u"Ваше имя"_s);
    m_name->setObjectName(u"nameField"_s);
    m_name->setCapitalization(TextField::Capitalization::Words);
    m_name->setMaxLength(profile_text_limits::userName, TextField::CounterShown::NearLimit);
    connect(m_name, &TextField::textChanged, m_state, &OnboardingPageState::setNameInput);
    column->addWidget(m_name);

    m_phone = new TextField(u"Номер телефона"_s);
    m_phone->setObjectName(u"phoneField"_s);
    // This guides on-screen keyboards; it doesn't filter what a hardware keyboard or a paste puts
    // in.
    m_phone->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_phone->setMaxLength(profile_text_limits::phone, TextField::CounterShown::NearLimit);
    connect(m_phone, &TextField::textChanged, m_state, &OnboardingPageState::setPhoneInput);
    column->addWidget(m_phone);

    column->addWidget(buildBirthdayRow());

    m_continue = new QPushButton;
    m_continue->setObjectName(u"continueButton"_s);
    m_continue->setCursor(Qt::PointingHandCursor);
    // A slot can't await the save, so its task runs detached. Progress comes back through the
    // state's signals.
    connect(m_continue, &QPushButton::clicked, m_state, [this] { runDetached(m_state->save()); });
    column->addSpacing(4);
    column->addWidget(m_continue);
    return content;
}

QPushButton* OnboardingPage::buildBirthdayRow() {
    m_birthdayRow = new QPushButton;
    m_birthdayRow->setObjectName(u"birthdayRow"_s);
    m_birthdayRow->setFlat(true);
    m_birthdayRow->setCursor(Qt::PointingHandCursor);
    // The row takes the height its two lines need, at least 60; the application's 40-pixel
    // button height is lifted for it.
    m_birthdayRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_birthdayRow->setProperty("focusRingRadius", 16);
    // Of two style rules with equal weight the later one wins, so the row's own rules follow the
    // shared sheet. 16777215 is the largest size Qt gives a widget, which amounts to no maximum.
    // The id selector outweighs the plain QLabel rule and so gives the birthday text its own
    // colour.
    m_birthdayRow->setStyleSheet(
        theme::pushButtonStyleSheet() +
        u"QPushButton { padding: 0px; border-radius: 16px; border: none; background: transparent;"
        " min-height: 60px; max-height: 16777215px; }"
        " QPushButton:hover, QPushButton:pressed { background-color: rgba(122, 48, 69, 14); }"_s
        // A styled button doesn't pass its labels' palettes on: their colours are set here.
        + u" QLabel { color: %1; } QLabel#birthdayText { color: %2; }"_s.arg(
              theme::color(theme::textPrimary).name(), theme::color(theme::textSecondary).name()));
    auto* row = new QHBoxLayout(m_birthdayRow);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(14);
    auto* icon = new QLabel;
    icon->setPixmap(
        theme::makeIcon(theme::Icon::Calendar, theme::color(theme::accent), 24).pixmap(24, 24));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Together with the stretch below the texts, this keeps both lines centred as a pair when the
    // row is taller than they are.
    texts->addStretch();
    QLabel* title = plainLabel(u"Дата рождения"_s, 15, theme::textPrimary, QFont::DemiBold);
    texts->addWidget(title);
    m_birthdayText = plainLabel(QString(), 14, theme::textSecondary);
    m_birthdayText->setObjectName(u"birthdayText"_s);
    texts->addWidget(m_birthdayText);
    texts->addStretch();
    row->addLayout(texts, 1);
    // Mouse events over the labels go to the button, as though the labels weren't there, so the
    // whole row hovers and clicks as one.
    for (QLabel* label : {icon, title, m_birthdayText})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_birthdayRow, &QPushButton::clicked, this, [this] { runDetached(pickBirthday()); });
    return m_birthdayRow;
}

// Copies the state into the widgets. It also drops the notes showMissing() left on the gender
// segments and the birthday row once those are answered; errors on the text fields are not touched
// here.
void OnboardingPage::redraw() {
    // Before a gender is picked, the field is given an empty string.
    m_assistantName->setGender(m_state->assistantGender().value_or(QString()));
    if (m_state->assistantGender()) {
        for (int i = 0; i < m_gender->count(); ++i)
            accessibility::setDescription(*m_gender->segment(i), QString());
    }
    if (m_state->birthday())
        accessibility::setDescription(*m_birthdayRow, QString());
    const QString birthday = m_state->birthdayText();
    m_birthdayText->setText(birthday);
    // The button has no text of its own, only child labels, so its accessible name joins title and
    // value. It has to be renewed with the date, or a screen reader would read out the old one.
    accessibility::setName(*m_birthdayRow, u"Дата рождения, "_s + birthday);
    const bool saving = m_state->saving();
    const QString action = saving ? u"Сохраняем..."_s : u"Продолжить"_s;
    m_continue->setText(action);
    accessibility::setName(*m_continue, action);
    // While the state reports saving, the button is disabled, so a second click can't start
    // another save.
    m_continue->setEnabled(!saving);
}

// Gives each field either its message or an empty string, so a repeated call also clears the marks
// of answers given in the meantime. With only phone and birthday missing, for example, the phone
// field gets the error, the birthday row gets the description, the others are cleared, and the
// focus goes to the one the state lists first.
void OnboardingPage::showMissing() {
    using Answer = OnboardingPageState::Answer;
    const QList<Answer> missing = m_state->missingAnswers();
    if (missing.isEmpty())
        return;
    // Qt 6.4 carries no "invalid entry" state to screen readers: each missing
    // answer says so in its description, read with it when it takes the focus.
    const QString fill = u"Заполните это поле"_s;
    // Every segment carries the note, because the focus can land on any of them.
    for (int i = 0; i < m_gender->count(); ++i)
        accessibility::setDescription(
            *m_gender->segment(i),
            missing.contains(Answer::AssistantGender) ? u"Выберите собеседника"_s : QString());
    m_assistantName->setError(missing.contains(Answer::AssistantName) ? fill : QString());
    m_name->setError(missing.contains(Answer::Name) ? fill : QString());
    m_phone->setError(missing.contains(Answer::Phone) ? fill : QString());
    accessibility::setDescription(*m_birthdayRow, missing.contains(Answer::Birthday)
                                                      ? u"Выберите дату рождения"_s
                                                      : QString());
    // Pairs each answer with the widget that takes its focus; for the gender this is the first
    // segment. The order here doesn't matter: the first entry of the state's list decides.
    const std::pair<Answer, QWidget*> fields[] = {
        {Answer::AssistantGender, m_gender->segment(0)},
        {Answer::AssistantName, m_assistantName},
        {Answer::Name, m_name},
        {Answer::Phone, m_phone},
        {Answer::Birthday, m_birthdayRow},
    };
    for (const auto& [answer, field] : fields) {
        if (answer == missing.first())
            field->setFocus(Qt::OtherFocusReason);
    }
}

// The page may be destroyed while the picker is open. After the await, the guarded pointer is
// therefore checked before any member is used. Closing the picker without a date leaves the stored
// birthday as it was.
QCoro::Task<> OnboardingPage::pickBirthday() {
    QPointer<OnboardingPage> self(this);
    DatePickerOptions options;
    options.first = OnboardingPageState::firstBirthday();
    // Asked for at each opening, so the range doesn't stay at the day the page was created.
    options.last = m_clock->today();
    options.initial = m_state->birthday().value_or(OnboardingPageState::initialPickerDate());
    options.helpText = u"Дата рождения"_s;
    const std::optional<QDate> picked = co_await DatePicker::pick(this, options);
    if (!self || !picked)
        co_return;
    m_state->setBirthday(*picked);
}

} // namespace mirava
