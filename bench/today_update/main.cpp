// Measures TodayPage::setValues() with a new forecast on a fully populated
// page (every module on, a look, a journal entry) shown at 480 × 900 on the
// offscreen platform. Forecasts alternate between two records that differ in
// every text, the energy, the colour, the number and the tarot card. Prints
// the median and the 90th percentile of setValues() alone and of the whole
// update until the next frame: setValues(), the layout pass it causes and a
// repaint of the visible page. The tarot picture is decoded off the UI
// thread; the program waits for it between rounds, outside the timings.
// Last, it scrolls the page from top to bottom in steps of 40 and prints the
// median and 90th percentile of one step with its repaint.

#include "kit/page.h"
#include "look/bundled_reserve_looks.h"
#include "platform/clock.h"
#include "screens/today/tarot_artwork.h"
#include "screens/today/tarot_card.h"
#include "screens/today/today_page.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 200;

NetvaneDailyHoroscope forecast(int variant) {
    const QString tag = variant == 0 ? u"утро"_s : u"вечер"_s;
    NetvaneDailyHoroscope f;
    f.date = u"2026-03-07"_s;
    f.sign = u"libra"_s;
    f.signTitle = variant == 0 ? u"Весы"_s : u"Скорпион"_s;
    f.symbol = variant == 0 ? u"♎"_s : u"♏"_s;
    f.lunarPhase = variant == 0 ? u"Растущая Луна"_s : u"Полнолуние"_s;
    f.overview =
        u"Сегодня полезно выбрать один ясный приоритет и дать ему достаточно внимания, "_s + tag;
    f.work =
        u"Закройте одну задачу с измеримым результатом прежде, чем открывать следующую, "_s + tag;
    f.money =
        u"Сравните условия и зафиксируйте цифры письменно перед новым обязательством, "_s + tag;
    f.love = u"Говорите прямо и бережно: ясная просьба сегодня лучше намёков, "_s + tag;
    f.advice = u"Оставьте в расписании двадцать минут без экрана и новых задач, "_s + tag;
    f.color = variant == 0 ? u"Синий"_s : u"Золотой"_s;
    f.number = variant == 0 ? 3 : 8;
    f.tarotTitle = variant == 0 ? u"Звезда"_s : u"Колесо Фортуны"_s;
    f.tarotMeaning = u"Вернитесь к большой цели и выберите один шаг, "_s + tag;
    f.tarotFocus = u"ясный следующий шаг, "_s + tag;
    f.tarotAction = u"Запишите решение одним предложением, "_s + tag;
    f.tarotQuestion = u"Какой небольшой шаг сегодня будет честным по отношению к себе, "_s + tag;
    f.energy = variant == 0 ? 64 : 81;
    f.energyReason = u"Сейчас это общая оценка ритма дня, "_s + tag;
    f.moodTitle = u"Спокойная собранность, "_s + tag;
    f.moodDetail = u"Снизьте информационный шум и направьте внимание на одно действие, "_s + tag;
    f.affirmation = u"Я выбираю один важный шаг и спокойно довожу его до результата, "_s + tag;
    f.lunarGuidance = u"Продолжайте начатое: сейчас важнее последовательность, "_s + tag;
    f.colorMeaning = u"Добавьте этот цвет небольшой деталью, "_s + tag;
    f.numberMeaning = u"Используйте число как символический акцент, "_s + tag;
    return f;
}

double percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * double(values.size() - 1))];
}

QCoro::Task<QByteArray> noPublishedPictures(QUrl) {
    throw std::runtime_error("reserve looks only");
    co_return QByteArray();
}

// Runs the event loop until the tarot picture of the current title is shown.
void waitForTarotPicture(TodayPage& page) {
    QElapsedTimer waited;
    waited.start();
    while (!page.tarotCard()->artwork()->hasPicture() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    theme::applyApplicationTheme(app);

    TodayValues values;
    values.userName = u"Анна"_s;
    values.assistantName = u"Лея"_s;
    values.look = bundledReserveLooks().first();
    values.forecast = forecast(0);
    values.forecastStatus = u"Показываем сохранённую подборку за сегодня"_s;
    values.enabledModules = {u"companion"_s, u"career"_s, u"day"_s,           u"tarot"_s,
                             u"horoscope"_s, u"lunar"_s,  u"compatibility"_s, u"affirmation"_s,
                             u"mood"_s,      u"look"_s,   u"journal"_s,       u"cycle"_s};
    values.journalEntry = u"Утром гуляла у реки.\nДень прошёл спокойно.\nХочу запомнить закат."_s;

    TodayPage page(std::make_shared<SystemClock>(), TodayActions{}, noPublishedPictures);
    page.resize(480, 900);
    page.show();
    page.setValues(values);
    waitForTarotPicture(page);
    page.page()->verticalScrollBar()->setValue(page.page()->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();

    std::vector<double> setValuesMs;
    std::vector<double> frameMs;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        values.forecast = forecast((round + 1) % 2);
        timer.start();
        page.setValues(values);
        const qint64 set = timer.nsecsElapsed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page.page()->viewport()->repaint();
        const qint64 frame = timer.nsecsElapsed();
        setValuesMs.push_back(double(set) / 1e6);
        frameMs.push_back(double(frame) / 1e6);
        waitForTarotPicture(page);
    }

    std::vector<double> scrollMs;
    QScrollBar* bar = page.page()->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    for (int value = 40; value <= bar->maximum(); value += 40) {
        timer.start();
        bar->setValue(value);
        page.page()->viewport()->repaint();
        scrollMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    std::printf("today page, 480x900, every module on, %d updates with a new forecast\n", rounds);
    std::printf("setValues: median %.3f ms, p90 %.3f ms\n", percentile(setValuesMs, 0.5),
                percentile(setValuesMs, 0.9));
    std::printf("setValues + layout + repaint: median %.3f ms, p90 %.3f ms\n",
                percentile(frameMs, 0.5), percentile(frameMs, 0.9));
    std::printf("scroll step of 40 + repaint: median %.3f ms, p90 %.3f ms (%zu steps)\n",
                percentile(scrollMs, 0.5), percentile(scrollMs, 0.9), scrollMs.size());
    return 0;
}
