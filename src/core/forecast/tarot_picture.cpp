/*
 * Maps a tarot card's Russian title to its picture. The title is normalized and looked up in a
 * fixed table of names, several of which share a picture, and the path is built around the result.
 */
#include "forecast/tarot_picture.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace mirava {

QString tarotPictureFile(const QString& title) {
    // Keys must be lower case and without outer spaces, or no title can match them. Lower-casing
    // does not turn "ё" into "е", so both spellings of "влюблённые" are listed.
    static const QHash<QString, QString> files{
        {u"шут"_s, u"fool"_s},
        {u"дурак"_s, u"fool"_s},
        {u"маг"_s, u"magician"_s},
        {u"верховная жрица"_s, u"high_priestess"_s},
        {u"жрица"_s, u"high_priestess"_s},
        {u"императрица"_s, u"empress"_s},
        {u"император"_s, u"emperor"_s},
        {u"иерофант"_s, u"hierophant"_s},
        {u"верховный жрец"_s, u"hierophant"_s},
        {u"жрец"_s, u"hierophant"_s},
        {u"влюблённые"_s, u"lovers"_s},
        {u"влюбленные"_s, u"lovers"_s},
        {u"колесница"_s, u"chariot"_s},
        {u"сила"_s, u"strength"_s},
        {u"отшельник"_s, u"hermit"_s},
        {u"колесо фортуны"_s, u"wheel_of_fortune"_s},
        {u"колесо судьбы"_s, u"wheel_of_fortune"_s},
        {u"справедливость"_s, u"justice"_s},
        {u"правосудие"_s, u"justice"_s},
        {u"повешенный"_s, u"hanged_man"_s},
        {u"смерть"_s, u"death"_s},
        {u"умеренность"_s, u"temperance"_s},
        {u"дьявол"_s, u"devil"_s},
        {u"башня"_s, u"tower"_s},
        {u"звезда"_s, u"star"_s},
        {u"луна"_s, u"moon"_s},
        {u"солнце"_s, u"sun"_s},
        {u"суд"_s, u"judgement"_s},
        {u"страшный суд"_s, u"judgement"_s},
        {u"мир"_s, u"world"_s},
    };
    // " Луна " becomes "луна" and gives "moon". Spaces inside a title are kept, so a doubled one
    // misses the table and falls back to "fool".
    return files.value(title.trimmed().toLower(), u"fool"_s);
}

QString tarotPicturePath(const QString& title) {
    return u"assets/mirava/tarot/"_s + tarotPictureFile(title) + u".webp"_s;
}

} // namespace mirava
