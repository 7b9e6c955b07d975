#include "screens/onboarding/onboarding_page.h"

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
    Logo() : logo_(new CoverPicture(this)) {
        setFixedSize(logoSize, logoSize);
        setAccessibleName(u"Mirava"_s);
        logo_->setSource({{}, installedPicturePath(u"assets/mirava/logo.png"_s)});
        connect(logo_, &CoverPicture::ready, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QPixmap logo = logo_->pixmap(size(), devicePixelRatioF());
        if (logo.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), logo);
    }

private:
    CoverPicture* logo_;
};

// `widget` centred in a row of the column's width.
QWidget* centred(QWidget* widget) {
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
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, theme::color(theme::cardBorder));
    line->setPalette(palette);
    return line;
}

} // namespace

OnboardingPage::OnboardingPage(OnboardingPageState::Complete onComplete,
                               std::shared_ptr<const Clock> clock, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)),
      state_(new OnboardingPageState(std::move(onComplete), this)), page_(new Page) {
    setObjectName(u"onboardingPage"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);

    page_->setSpacing(18);
    page_->addWidget(centred(new Logo));
    EditorialLabel* title = editorial(u"Добро пожаловать в Mirava"_s, 34);
    title->setAlignment(Qt::AlignHCenter);
    page_->addWidget(title);
    page_->addWidget(
        centredText(u"Познакомимся, чтобы сделать ежедневные материалы персональными."_s, 15));
    page_->addWidget(new Card(buildCard(), cardPadding));
    page_->addWidget(
        centredText(u"Данные используются для персонализации Mirava и подключения сервиса."_s, 12));

    connect(state_, &OnboardingPageState::changed, this, &OnboardingPage::redraw);
    connect(state_, &OnboardingPageState::messageRequested, this,
            [this](const QString& text) { Snackbar::show(this, text); });
    redraw();
}

QWidget* OnboardingPage::buildCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    column->addWidget(
        plainLabel(u"Кто будет вашим собеседником?"_s, 16, theme::textPrimary, QFont::Bold));

    gender_ = new GenderChoice;
    gender_->setObjectName(u"assistantGenderChoice"_s);
    connect(gender_, &GenderChoice::genderPicked, state_, &OnboardingPageState::setAssistantGender);
    column->addWidget(gender_);

    assistantName_ = new AssistantNameField;
    connect(assistantName_, &TextField::textChanged, state_,
            &OnboardingPageState::setAssistantNameInput);
    column->addWidget(assistantName_);

    column->addWidget(divider());

    name_ = new TextField(u"Ваше имя"_s);
    name_->setObjectName(u"nameField"_s);
    name_->setCapitalization(TextField::Capitalization::Words);
    name_->setMaxLength(profile_text_limits::userName, TextField::CounterShown::NearLimit);
    connect(name_, &TextField::textChanged, state_, &OnboardingPageState::setNameInput);
    column->addWidget(name_);

    phone_ = new TextField(u"Номер телефона"_s);
    phone_->setObjectName(u"phoneField"_s);
    phone_->editor()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone_->setMaxLength(profile_text_limits::phone, TextField::CounterShown::NearLimit);
    connect(phone_, &TextField::textChanged, state_, &OnboardingPageState::setPhoneInput);
    column->addWidget(phone_);

    column->addWidget(buildBirthdayRow());

    continue_ = new QPushButton;
    continue_->setObjectName(u"continueButton"_s);
    continue_->setCursor(Qt::PointingHandCursor);
    connect(continue_, &QPushButton::clicked, state_, [this] { runDetached(state_->save()); });
    column->addSpacing(4);
    column->addWidget(continue_);
    return content;
}

QPushButton* OnboardingPage::buildBirthdayRow() {
    birthdayRow_ = new QPushButton;
    birthdayRow_->setObjectName(u"birthdayRow"_s);
    birthdayRow_->setFlat(true);
    birthdayRow_->setCursor(Qt::PointingHandCursor);
    // The row takes the height its two lines need, at least 60; the application's 40-pixel
    // button height is lifted for it.
    birthdayRow_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    birthdayRow_->setStyleSheet(
        theme::pushButtonStyleSheet() +
        u"QPushButton { padding: 0px; border-radius: 16px; border: none; background: transparent;"
        " min-height: 60px; max-height: 16777215px; }"
        " QPushButton:hover { background-color: rgba(122, 48, 69, 14); }"
        " QPushButton:focus { border: 2px solid rgba(122, 48, 69, 140); }"_s
        // A styled button doesn't pass its labels' palettes on: their colours are set here.
        + u" QLabel { color: %1; } QLabel#birthdayText { color: %2; }"_s.arg(
              theme::color(theme::textPrimary).name(), theme::color(theme::textSecondary).name()));
    auto* row = new QHBoxLayout(birthdayRow_);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(14);
    auto* icon = new QLabel;
    icon->setPixmap(
        theme::makeIcon(theme::Icon::Calendar, theme::color(theme::accent), 24).pixmap(24, 24));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    QLabel* title = plainLabel(u"Дата рождения"_s, 15, theme::textPrimary, QFont::DemiBold);
    texts->addWidget(title);
    birthdayText_ = plainLabel(QString(), 14, theme::textSecondary);
    birthdayText_->setObjectName(u"birthdayText"_s);
    texts->addWidget(birthdayText_);
    texts->addStretch();
    row->addLayout(texts, 1);
    for (QLabel* label : {icon, title, birthdayText_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(birthdayRow_, &QPushButton::clicked, this, [this] { runDetached(pickBirthday()); });
    return birthdayRow_;
}

void OnboardingPage::redraw() {
    assistantName_->setGender(state_->assistantGender().value_or(QString()));
    const QString birthday = state_->birthdayText();
    birthdayText_->setText(birthday);
    birthdayText_->setAccessibleName(birthday);
    birthdayRow_->setAccessibleName(u"Дата рождения, "_s + birthday);
    const bool saving = state_->saving();
    const QString action = saving ? u"Сохраняем..."_s : u"Продолжить"_s;
    continue_->setText(action);
    continue_->setAccessibleName(action);
    continue_->setEnabled(!saving);
}

QCoro::Task<> OnboardingPage::pickBirthday() {
    QPointer<OnboardingPage> self(this);
    DatePickerOptions options;
    options.first = OnboardingPageState::firstBirthday();
    options.last = clock_->today();
    options.initial = state_->birthday().value_or(OnboardingPageState::initialPickerDate());
    options.helpText = u"Дата рождения"_s;
    const std::optional<QDate> picked = co_await DatePicker::pick(this, options);
    if (!self || !picked)
        co_return;
    state_->setBirthday(*picked);
}

} // namespace mirava
