#include "garments.h"
#include "look/bundled_reserve_looks.h"
#include "look_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace mirava;
using namespace mirava::artwork;

namespace {

// Pieces keep this far (design units) from the picture's edges, so a
// rounded card corner or a slight crop never cuts one.
constexpr qreal edgeMargin = 8;
// Of each piece, at least this share is not covered by pieces laid over it.
constexpr double leastVisibleShare = 0.85;
// Mean distance per channel between a piece's cloth and its colour (the
// fill's light-to-shade gradient and a satin sheen stay well inside it).
constexpr double colourTolerance = 28;
// An installed picture and a fresh drawing, both reduced to a thumbnail,
// may differ by more than this in a channel (WEBP's loss stays inside it)...
constexpr int installedChannelTolerance = 24;
// ...in at most this share of the thumbnail's pixels.
constexpr double installedDifferingShare = 0.01;

const LookPicture* pictureNamed(const QString& file) {
    for (const LookPicture& picture : lookPictures()) {
        if (picture.file == file) {
            return &picture;
        }
    }
    return nullptr;
}

QString pictureFileOf(const DailyLook& look) {
    return QFileInfo(look.assetPath.value_or(QString())).completeBaseName();
}

// A mask of `area` on the design grid: 255 inside, 0 outside.
QImage maskOf(const QPainterPath& area) {
    QImage mask(int(lookDesignWidth), int(lookDesignHeight), QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(area);
    return mask;
}

qsizetype pixelsIn(const QImage& mask) {
    qsizetype count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            count += line[x] > 127 ? 1 : 0;
        }
    }
    return count;
}

// The part of piece `index` that no later piece covers.
QPainterPath uncoveredPart(const LookPicture& look, qsizetype index) {
    QPainterPath part = garmentOutline(look.pieces[index]);
    for (qsizetype later = index + 1; later < look.pieces.size(); ++later) {
        part = part.subtracted(garmentOutline(look.pieces[later]));
    }
    return part;
}

double meanChannelDistance(const QImage& picture, const QImage& mask, const QColor& colour) {
    double red = 0;
    double green = 0;
    double blue = 0;
    qsizetype count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.pixelColor(x, y).value() < 255) {
                continue;
            }
            const QColor seen = picture.pixelColor(x, y);
            red += seen.red();
            green += seen.green();
            blue += seen.blue();
            ++count;
        }
    }
    if (count == 0) {
        return 255;
    }
    return (qAbs(red / count - colour.red()) + qAbs(green / count - colour.green()) +
            qAbs(blue / count - colour.blue())) /
           3;
}

// The share of pixels where some channel differs by more than `threshold`.
double shareDiffering(const QImage& first, const QImage& second, int threshold) {
    qsizetype differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QColor a = first.pixelColor(x, y);
            const QColor b = second.pixelColor(x, y);
            const int largest = qMax(qAbs(a.red() - b.red()),
                                     qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
            differing += largest > threshold ? 1 : 0;
        }
    }
    return double(differing) / (qsizetype(first.width()) * first.height());
}

QImage thumbnail(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32)
        .scaled(96, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void addPictureRows() {
    QTest::addColumn<QString>("file");
    for (const LookPicture& picture : lookPictures()) {
        QTest::newRow(qPrintable(picture.file)) << picture.file;
    }
}

} // namespace

class TestLookArtwork : public QObject {
    Q_OBJECT
private slots:
    void reserveLookAndPicture_data() {
        QTest::addColumn<QString>("file");
        for (const DailyLook& look : bundledReserveLooks()) {
            QTest::newRow(qPrintable(look.id)) << pictureFileOf(look);
        }
    }
    // Every reserve look has a drawing, and every drawing one reserve look.
    void reserveLookAndPicture() {
        QFETCH(QString, file);
        QVERIFY2(pictureNamed(file), qPrintable(file));
        qsizetype looksUsingIt = 0;
        for (const DailyLook& look : bundledReserveLooks()) {
            looksUsingIt += pictureFileOf(look) == file ? 1 : 0;
        }
        QCOMPARE(looksUsingIt, 1);
    }

    void everyDrawingBelongsToAReserveLook() {
        for (const LookPicture& picture : lookPictures()) {
            bool used = false;
            for (const DailyLook& look : bundledReserveLooks()) {
                used = used || pictureFileOf(look) == picture.file;
            }
            QVERIFY2(used, qPrintable(picture.file));
        }
    }

    // Each piece lies whole inside the picture, clear of the colour dots.
    void piecesLieWholeInside_data() { addPictureRows(); }
    void piecesLieWholeInside() {
        QFETCH(QString, file);
        const LookPicture& look = *pictureNamed(file);
        const QRectF frame = QRectF(0, 0, lookDesignWidth, lookDesignHeight)
                                 .adjusted(edgeMargin, edgeMargin, -edgeMargin, -edgeMargin);
        for (qsizetype i = 0; i < look.pieces.size(); ++i) {
            const QPainterPath outline = garmentOutline(look.pieces[i]);
            const QRectF bounds = outline.boundingRect();
            QVERIFY2(frame.contains(bounds),
                     qPrintable(QStringLiteral("piece %1 reaches (%2, %3)-(%4, %5)")
                                    .arg(i)
                                    .arg(bounds.left())
                                    .arg(bounds.top())
                                    .arg(bounds.right())
                                    .arg(bounds.bottom())));
            QVERIFY2(!outline.intersects(swatchArea(look)),
                     qPrintable(QStringLiteral("piece %1 covers the colour dots").arg(i)));
        }
    }

    // No piece hides most of another.
    void piecesStayInSight_data() { addPictureRows(); }
    void piecesStayInSight() {
        QFETCH(QString, file);
        const LookPicture& look = *pictureNamed(file);
        for (qsizetype i = 0; i < look.pieces.size(); ++i) {
            const double whole = double(pixelsIn(maskOf(garmentOutline(look.pieces[i]))));
            const double seen = double(pixelsIn(maskOf(uncoveredPart(look, i))));
            QVERIFY(whole > 0);
            QVERIFY2(
                seen / whole >= leastVisibleShare,
                qPrintable(QStringLiteral("piece %1: %2 of it in sight").arg(i).arg(seen / whole)));
        }
    }

    // Where a piece shows, the picture has its colour.
    void piecesShowTheirColours_data() { addPictureRows(); }
    void piecesShowTheirColours() {
        QFETCH(QString, file);
        const LookPicture& look = *pictureNamed(file);
        const QImage picture = renderLookPicture(look, int(lookDesignWidth));
        for (qsizetype i = 0; i < look.pieces.size(); ++i) {
            const double distance =
                meanChannelDistance(picture, maskOf(uncoveredPart(look, i)), look.pieces[i].color);
            QVERIFY2(distance <= colourTolerance,
                     qPrintable(QStringLiteral("piece %1 is %2 away from %3")
                                    .arg(i)
                                    .arg(distance)
                                    .arg(look.pieces[i].color.name())));
        }
    }

    // The pictures installed with the application are the generator's
    // current drawing: a change to the drawing without new pictures fails.
    void installedPictureIsTheDrawing_data() { addPictureRows(); }
    void installedPictureIsTheDrawing() {
        QFETCH(QString, file);
        const QDir root(qEnvironmentVariable("MIRAVA_SOURCE_DIR"));
        const QString path = root.filePath(QStringLiteral("assets/mirava/daily_looks/") + file +
                                           QStringLiteral(".webp"));
        const QImage installed(path);
        QVERIFY2(!installed.isNull(), qPrintable(path));
        const QImage drawn = renderLookPicture(*pictureNamed(file), installed.width());
        QCOMPARE(installed.size(), drawn.size());
        const double differing =
            shareDiffering(thumbnail(installed), thumbnail(drawn), installedChannelTolerance);
        QVERIFY2(differing <= installedDifferingShare, qPrintable(QString::number(differing)));
    }
};

QTEST_MAIN(TestLookArtwork)
#include "tst_look_artwork.moc"
