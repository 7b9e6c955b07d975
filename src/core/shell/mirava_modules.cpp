/*
 * Derives every ordered list of ids from one of two fixed sequences: the module catalogue and the
 * navigation sections. Callers pass the enabled modules as an unordered set, and the functions
 * walk the fixed sequence and keep what the set contains, so the output order never depends on
 * hashing. Icons and navigation ids are held apart from the catalogue, so a new module may need an
 * entry in each.
 */
#include "shell/mirava_modules.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace mirava {

const QList<ModuleEntry>& miravaModules() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until static destruction.
    static const QList<ModuleEntry> modules{
        {u"companion"_s, u"Собеседник"_s, u"Выслушает и поможет разобраться в чувствах"_s},
        {u"career"_s, u"Карьера"_s, u"Подходящие вакансии и подготовка отклика"_s},
        {u"day"_s, u"Ваш день"_s, u"Цвет, число и энергия дня"_s},
        {u"tarot"_s, u"Таро"_s, u"Карта дня и полное толкование"_s},
        {u"horoscope"_s, u"Гороскоп"_s, u"Подробный прогноз по вашему знаку"_s},
        {u"lunar"_s, u"Лунный ритм"_s, u"Фаза Луны и рекомендация дня"_s},
        {u"compatibility"_s, u"Совместимость"_s, u"Разбор пары по знакам"_s},
        {u"affirmation"_s, u"Аффирмация"_s, u"Личная мысль и опора дня"_s},
        {u"mood"_s, u"Настроение"_s, u"Эмоциональный ритм дня"_s},
        {u"look"_s, u"Образ дня"_s, u"Вдохновение, цвета и детали"_s},
        {u"journal"_s, u"Личный дневник"_s, u"Приватные заметки для себя"_s},
        {u"connection"_s, u"Защищённое подключение"_s, QString()},
        {u"cycle"_s, u"Цикл"_s, u"Личный календарь и бережные подсказки"_s},
    };
    return modules;
}

QSet<QString> defaultEnabledModules() {
    QSet<QString> ids;
    for (const ModuleEntry& module : miravaModules()) {
        // A module added to the catalogue joins the default set unless it is excluded here.
        if (module.id != u"connection")
            ids.insert(module.id);
    }
    return ids;
}

QStringList catalogueOrdered(const QSet<QString>& enabled) {
    QStringList ids;
    for (const ModuleEntry& module : miravaModules()) {
        if (enabled.contains(module.id))
            ids.append(module.id);
    }
    return ids;
}

QStringList allNavigationSectionIds() {
    return {u"today"_s,      u"companion"_s,     u"career"_s, u"cycle"_s,
            u"connection"_s, u"compatibility"_s, u"profile"_s};
}

QStringList miravaNavigationSectionIds(const QSet<QString>& enabled) {
    QStringList ids;
    for (const QString& id : allNavigationSectionIds()) {
        // "today" and "profile" are not catalogue modules, so they pass whatever the set holds:
        // {"cycle", "tarot"} gives today, cycle, profile.
        if (id == u"today" || id == u"profile" || enabled.contains(id))
            ids.append(id);
    }
    return ids;
}

std::optional<QString> miravaAssistantNudgeModuleId(const QSet<QString>& enabled,
                                                    bool hasCycleSettings) {
    // Cycle comes before journal only while it has no settings; once it has them, the choice falls
    // to journal, or to nothing when journal is off.
    if (enabled.contains(u"cycle"_s) && !hasCycleSettings)
        return u"cycle"_s;
    if (enabled.contains(u"journal"_s))
        return u"journal"_s;
    return std::nullopt;
}

ModuleIcon moduleIcon(const QString& id) {
    static const QHash<QString, ModuleIcon> icons{
        {u"day"_s, ModuleIcon::sparkles},
        {u"tarot"_s, ModuleIcon::stackedCards},
        {u"horoscope"_s, ModuleIcon::stars},
        {u"lunar"_s, ModuleIcon::crescentMoon},
        {u"compatibility"_s, ModuleIcon::heartOutline},
        {u"affirmation"_s, ModuleIcon::quotationMark},
        {u"mood"_s, ModuleIcon::smilingFace},
        {u"look"_s, ModuleIcon::clothesHanger},
        {u"journal"_s, ModuleIcon::openBook},
        {u"connection"_s, ModuleIcon::shield},
        {u"cycle"_s, ModuleIcon::waterDrop},
        {u"career"_s, ModuleIcon::briefcase},
    };
    // An id without an icon of its own gets the empty circle instead of an error.
    return icons.value(id, ModuleIcon::emptyCircle);
}

} // namespace mirava
