/*
 * Turns the program's arguments into a CommandLine, or throws CommandLineError for the first
 * problem met. parseCommandLine declares the options and lets Qt split the arguments, answers help
 * and version, and only then reports errors and checks each value, with parseSize handling the
 * window size. Nothing is printed and the program is not ended here: help and version text goes
 * back to the caller in the information field. The order of the checks matters, since the section
 * check relies on the screenshot path already being stored.
 */
#include "command_line.h"

#include "screens/app/mirava_app.h"
#include "shell/app_version.h"
#include "shell/mirava_modules.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <limits>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// Being noreturn, it lets callers go on after a failed test without an else or a dummy return
// value.
[[noreturn]] void fail(const QString& message) {
    throw CommandLineError(message.toStdString());
}

QSize parseSize(const QString& text) {
    // Both ends are anchored and each side needs a digit, so "480x", "-480x900" and "480X900" are
    // refused.
    static const QRegularExpression form(u"^([0-9]+)x([0-9]+)$"_s);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        fail(u"--size must be WIDTHxHEIGHT in pixels, such as 480x900, not \""_s + text + u'"');
    // Nine digits fit an int, as 999999999 is below 2147483647. Longer text could overflow, where
    // toInt returns 0 and the size would be reported as too small. The length is counted with
    // leading zeros, so "0000000480" is also taken as too large.
    const auto side = [](const QString& digits) {
        // More digits than an int holds is too large all the same.
        return digits.size() > 9 ? std::numeric_limits<int>::max() : digits.toInt();
    };
    const QSize size(side(match.captured(1)), side(match.captured(2)));
    const QSize maximum = maximumWindowSize;
    // One side over the limit is enough. The typed text can go through the chained arg calls
    // because the pattern left only digits and "x" in it, with no "%" that a later call could fill
    // in.
    if (size.width() > maximum.width() || size.height() > maximum.height())
        fail(u"--size %1 is too large to render; at most %2x%3"_s.arg(text)
                 .arg(maximum.width())
                 .arg(maximum.height()));
    const QSize minimum = MiravaApp::minimumWindowSize;
    if (size.width() < minimum.width() || size.height() < minimum.height())
        fail(u"--size must be at least %1x%2"_s.arg(minimum.width()).arg(minimum.height()));
    return size;
}

QString helpText(const QCommandLineParser& parser) {
    return parser.helpText() +
           u"\nService settings come from mirava.json beside the program, overridden by the\n"
           "environment variables MIRAVA_SERVICE_ORIGIN (https://host[:port]),\n"
           "MIRAVA_ACCESS_TOKEN and MIRAVA_CA_CERTIFICATES (a PEM file of extra trusted\n"
           "roots). Without a service origin Mirava runs offline.\n"_s;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Makes "-size 480x900" mean the same as "--size 480x900"; by default Qt would read the single
    // dash as the short options s, i, z and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption dataDir(
        u"data-dir"_s, u"Data folder (default: the user's application data folder)."_s, u"DIR"_s);
    const QCommandLineOption screenshot(u"screenshot"_s,
                                        u"Render the window to a PNG file once loaded, and exit."_s,
                                        u"FILE.png"_s);
    const QCommandLineOption section(u"section"_s,
                                     u"Section to render with --screenshot: "_s +
                                         allNavigationSectionIds().join(u", "_s) + u'.',
                                     u"ID"_s);
    const QCommandLineOption size(
        u"size"_s,
        u"Window size in pixels, from %1x%2 to %3x%4."_s.arg(MiravaApp::minimumWindowSize.width())
            .arg(MiravaApp::minimumWindowSize.height())
            .arg(maximumWindowSize.width())
            .arg(maximumWindowSize.height()),
        u"WxH"_s);
    const QCommandLineOption quitAfterFirstPaint(u"quit-after-first-paint"_s,
                                                 u"Quit once the first screen is painted."_s);
    parser.addOptions({dataDir, screenshot, section, size, quitAfterFirstPaint});
    parser.setApplicationDescription(u"Mirava: the day's forecast, tarot card and look."_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    CommandLine result;
    // A request for help or the version is answered whatever else the line holds.
    const bool parsed = parser.parse(arguments);
    // help-all is added by addHelpOption too, but that call returns only the plain help option, so
    // this one is looked up by name.
    if (parser.isSet(help) || parser.isSet(u"help-all"_s)) {
        result.information = helpText(parser);
        return result;
    }
    if (parser.isSet(version)) {
        result.information = u"Mirava "_s + appVersionText() + u'\n';
        return result;
    }
    // parse() reports an unknown option or a missing value by returning false, whereas process()
    // would print the message and end the program itself.
    if (!parsed)
        fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        fail(u"unexpected argument \""_s + parser.positionalArguments().constFirst() + u'"');

    if (parser.isSet(dataDir)) {
        // An option can be set and still be empty, as in "--data-dir=", so the value is tested
        // separately.
        result.dataDir = parser.value(dataDir);
        if (result.dataDir->isEmpty())
            fail(u"--data-dir needs a folder"_s);
    }
    if (parser.isSet(screenshot)) {
        result.screenshotPath = parser.value(screenshot);
        // Case is ignored, so "OUT.PNG" is accepted.
        if (!result.screenshotPath->endsWith(u".png"_s, Qt::CaseInsensitive))
            fail(u"--screenshot needs a file name ending in .png"_s);
    }
    if (parser.isSet(section)) {
        // This looks at the stored path, not at the order of the arguments, so --section may come
        // before --screenshot on the line. Without --section the default from CommandLine stays.
        if (!result.screenshotPath)
            fail(u"--section is used with --screenshot"_s);
        result.section = parser.value(section);
        if (!allNavigationSectionIds().contains(result.section))
            fail(u"unknown section \""_s + result.section + u"\"; known sections: "_s +
                 allNavigationSectionIds().join(u", "_s));
    }
    // Without --size the optional stays empty, which tells the caller that no size was asked for.
    if (parser.isSet(size))
        result.size = parseSize(parser.value(size));
    result.quitAfterFirstPaint = parser.isSet(quitAfterFirstPaint);
    return result;
}

} // namespace mirava
