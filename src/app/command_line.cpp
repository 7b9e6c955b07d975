#include "command_line.h"

#include "screens/app/mirava_app.h"
#include "shell/mirava_modules.h"

#include <QCommandLineParser>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

[[noreturn]] void fail(const QString& message) {
    throw CommandLineError(message.toStdString());
}

QSize parseSize(const QString& text) {
    static const QRegularExpression form(u"^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"_s);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        fail(u"--size must be WIDTHxHEIGHT in pixels, such as 480x900, not \""_s + text + u'"');
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const QSize minimum = MiravaApp::minimumWindowSize;
    if (size.width() < minimum.width() || size.height() < minimum.height())
        fail(u"--size must be at least %1x%2"_s.arg(minimum.width()).arg(minimum.height()));
    return size;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption dataDir(u"data-dir"_s, u"Data folder."_s, u"DIR"_s);
    const QCommandLineOption screenshot(u"screenshot"_s, u"Render to a PNG and exit."_s,
                                        u"FILE.png"_s);
    const QCommandLineOption section(u"section"_s, u"Section to render."_s, u"ID"_s);
    const QCommandLineOption size(u"size"_s, u"Window size."_s, u"WxH"_s);
    const QCommandLineOption quitAfterFirstPaint(u"quit-after-first-paint"_s,
                                                 u"Quit once the first screen is painted."_s);
    parser.addOptions({dataDir, screenshot, section, size, quitAfterFirstPaint});
    if (!parser.parse(arguments))
        fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        fail(u"unexpected argument \""_s + parser.positionalArguments().constFirst() + u'"');

    CommandLine result;
    if (parser.isSet(dataDir)) {
        result.dataDir = parser.value(dataDir);
        if (result.dataDir->isEmpty())
            fail(u"--data-dir needs a folder"_s);
    }
    if (parser.isSet(screenshot)) {
        result.screenshotPath = parser.value(screenshot);
        if (!result.screenshotPath->endsWith(u".png"_s, Qt::CaseInsensitive))
            fail(u"--screenshot needs a file name ending in .png"_s);
    }
    if (parser.isSet(section)) {
        if (!result.screenshotPath)
            fail(u"--section is used with --screenshot"_s);
        result.section = parser.value(section);
        if (!allNavigationSectionIds().contains(result.section))
            fail(u"unknown section \""_s + result.section + u"\"; known sections: "_s +
                 allNavigationSectionIds().join(u", "_s));
    }
    if (parser.isSet(size))
        result.size = parseSize(parser.value(size));
    result.quitAfterFirstPaint = parser.isSet(quitAfterFirstPaint);
    return result;
}

} // namespace mirava
