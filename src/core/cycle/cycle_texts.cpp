/*
 * Builds the Russian phrases of the cycle screen from numbers and dates. The day count is joined
 * to the form of "день" that agrees with it, and dates take a month name from one of two tables:
 * nominative when the month stands alone as a title, genitive after a day number. The functions
 * keep no state apart from the name tables, which are built on first use.
 */
#include "cycle/cycle_texts.h"

#include <array>

namespace mirava {

namespace {

QString nominativeMonth(int month) {
    static const std::array<QString, 12> names = {
        QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
        QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
        QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
    // Months are 1-based and the table is 0-based. An invalid QDate reports month 0, which wraps
    // to a huge index, so at() throws std::out_of_range instead of reading outside the table.
    return names.at(std::size_t(month - 1));
}

QString genitiveMonth(int month) {
    static const std::array<QString, 12> names = {
        QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),
        QStringLiteral("апреля"),  QStringLiteral("мая"),     QStringLiteral("июня"),
        QStringLiteral("июля"),    QStringLiteral("августа"), QStringLiteral("сентября"),
        QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря")};
    return names.at(std::size_t(month - 1));
}

// Pads with zeros to four digits, so 987 becomes "0987". Only monthTitle uses it; shortDate prints
// the year unpadded.
QString fourDigitYear(int year) {
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

} // namespace

QString nextPeriodText(const CycleSnapshot& snapshot) {
    if (snapshot.daysUntilPeriod == 0)
        return QStringLiteral("Менструация ожидается сегодня");
    if (snapshot.daysUntilPeriod == 1)
        return QStringLiteral("Менструация ожидается завтра");
    return QStringLiteral("До следующей менструации ") + daysText(snapshot.daysUntilPeriod);
}

QString daysWord(qint64 n) {
    // Negating in unsigned arithmetic keeps the smallest qint64 from overflowing, as its magnitude
    // doesn't fit the signed type.
    const quint64 magnitude = n < 0 ? 0 - quint64(n) : quint64(n);
    const quint64 lastTwo = magnitude % 100;
    // 11 to 14 take "дней" whatever their last digit, so this test must precede the last-digit
    // ones: 112 leaves 12 and gives "дней", while 22 falls through to last digit 2 and gives
    // "дня".
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("дней");
    const quint64 last = magnitude % 10;
    if (last == 1)
        return QStringLiteral("день");
    if (last >= 2 && last <= 4)
        return QStringLiteral("дня");
    return QStringLiteral("дней");
}

QString daysText(int n) {
    return QString::number(n) + u' ' + daysWord(n);
}

QString monthTitle(QDate date) {
    return nominativeMonth(date.month()) + u' ' + fourDigitYear(date.year());
}

QString shortDate(QDate date) {
    return dayAndMonth(date) + u' ' + QString::number(date.year());
}

QString dayAndMonth(QDate date) {
    return QString::number(date.day()) + u' ' + genitiveMonth(date.month());
}

} // namespace mirava
