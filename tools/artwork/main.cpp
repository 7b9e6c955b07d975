/*
 * Command-line program that renders the pictures and writes them below one output folder. main
 * reads the options, loads the fonts, creates the subfolders and then passes each rendered image
 * to a helper that writes it. The helpers report failure by throwing; main catches that, prints
 * the message to stderr and returns 1. Files written before a failure stay on disk.
 */
#include "artwork_fonts.h"
#include "logo.h"
#include "look_picture.h"
#include "look_sheet.h"
#include "tarot_card.h"
#include "windows_icon.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>
#include <exception>

// Draws every picture installed with the application into a folder:
//   logo.png, mirava.ico (the Windows program icon), tarot/<card>.webp (22),
//   daily_looks/<look>.webp (8).
// With --png the tarot and look pictures are written as PNG for previews;
// with --sheet FILE the reserve looks are also drawn side by side with their
// titles and pieces into one picture (PNG or WEBP, after FILE's extension).

namespace {

// Widths in pixels; the renderers derive the heights, so cards come out 800 by 1200 and looks 1080
// by 720.
constexpr int tarotWidth = 800;
constexpr int lookWidth = 1080;
constexpr int logoSize = 256;
constexpr int sheetTileWidth = 360;
constexpr int webpQuality = 85;
// The sides Windows asks for at 100 to 200 % scale, each drawn at its own size.
constexpr int iconSides[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};

// The format is passed explicitly, so it decides the encoding whatever the path ends in. Quality
// is set for WEBP alone, because for PNG Qt reads the same setting as a compression level.
void save(const QImage& image, const QString& path, const QByteArray& format) {
    QImageWriter writer(path, format);
    if (format == "webp") {
        writer.setQuality(webpQuality);
    }
    if (!writer.write(image)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // QFile buffers its writes, so a full disk may show up only at flush(); checking it here turns
    // that into an error instead of a silently short file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size() || !file.flush()) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

// mkpath creates missing parents too and succeeds when the folder already exists, so the program
// can be run again on the same output.
void makeFolder(const QString& path) {
    if (!QDir().mkpath(path)) {
        throw std::runtime_error("cannot create folder " + path.toStdString());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // QGuiApplication picks its platform plugin while it is constructed, so the variable has to be
    // set before that. The offscreen plugin lets the program run without a display; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the logo, tarot and reserve look pictures of Mirava."));
    parser.addHelpOption();
    const QCommandLineOption pngOption(QStringLiteral("png"),
                                       QStringLiteral("Write PNG previews instead of WEBP."));
    parser.addOption(pngOption);
    const QCommandLineOption sheetOption(
        QStringLiteral("sheet"),
        QStringLiteral("Also draw the reserve looks side by side into <file> (.png or .webp)."),
        QStringLiteral("file"));
    parser.addOption(sheetOption);
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("Output folder, e.g. assets/mirava."));
    // Ends the process itself on --help or an unknown option.
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        // showHelp does not return: it exits with code 2, so the code below can count on exactly
        // one folder argument.
        parser.showHelp(2);
    }

    QTextStream err(stderr);
    try {
        using namespace mirava::artwork;
        // Runs after the application object exists, which Qt's font database needs, and before the
        // first picture is drawn.
        loadArtworkFonts();
        const QDir out(parser.positionalArguments().first());
        // One value chooses both the encoder and the file extension, so the two agree for cards
        // and looks. The logo stays PNG with or without --png.
        const QByteArray format = parser.isSet(pngOption) ? "png" : "webp";
        const QString extension = QString::fromLatin1(format);
        makeFolder(out.filePath(QStringLiteral("tarot")));
        makeFolder(out.filePath(QStringLiteral("daily_looks")));

        save(renderLogo(logoSize), out.filePath(QStringLiteral("logo.png")), "png");
        QList<QImage> iconImages;
        for (const int side : iconSides) {
            iconImages.append(renderLogo(side));
        }
        writeFile(out.filePath(QStringLiteral("mirava.ico")), windowsIcon(iconImages));
        for (const TarotCard& card : tarotCards()) {
            save(renderTarotCard(card, tarotWidth),
                 out.filePath(QStringLiteral("tarot/") + card.file + u'.' + extension), format);
        }
        for (const LookPicture& look : lookPictures()) {
            save(renderLookPicture(look, lookWidth),
                 out.filePath(QStringLiteral("daily_looks/") + look.file + u'.' + extension),
                 format);
        }
        if (parser.isSet(sheetOption)) {
            const QString sheetPath = parser.value(sheetOption);
            // The sheet path is used as given, so a relative one starts at the current directory
            // and not at the output folder. The suffix is lowered because save compares it with
            // "webp": "Looks.WEBP" still gets the quality setting.
            save(renderLookSheet(sheetTileWidth), sheetPath,
                 QFileInfo(sheetPath).suffix().toLower().toLatin1());
        }
    } catch (const std::exception& error) {
        err << "mirava-artwork: " << error.what() << Qt::endl;
        return 1;
    }
    return 0;
}
