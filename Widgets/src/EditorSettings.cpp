/*
 * Reads editor options from an ini file, first from the user's subgroup and then from the default
 * one. The constructor picks the subgroup once for the whole object; the accessors then check each
 * stored value again and fall back to a built-in one.
 */
#include "EditorSettings.h"

#include "stringConstants.h"

CLEditorSettings::CLEditorSettings(const QStringList& digitKeysNeeded, const QStringList& formatKeysNeeded)
    : Subgroup(QOrvaneNamespace::EditorSettingsUser),
      Settings(QSettings::IniFormat, QSettings::UserScope, QOrvaneNamespace::SettingsDirectoryName,
               QOrvaneNamespace::SettingsApplicationName)
{
    int ignored = 0;
    bool complete = true;
    // One missing or out-of-range key turns the whole object to the default subgroup, colours and
    // flags included, so user and default values are never mixed. With both lists empty the user's
    // subgroup stays.
    for (const QString& key : digitKeysNeeded)
        complete = complete && usableInteger(read(Subgroup, key), 1, MaximumDigits, &ignored);
    for (const QString& key : formatKeysNeeded)
        complete = complete && usableInteger(read(Subgroup, key), 1, 3, &ignored);
    if (!complete)
        Subgroup = QOrvaneNamespace::EditorSettingsDefault;
}

QVariant CLEditorSettings::read(const QString& subgroup, const QString& key) const
{
    return Settings.value(QOrvaneNamespace::EditorSettingsGroup + QLatin1Char('/') + subgroup + QLatin1Char('/') + key);
}

// Writes `out` only on success; text that is no number fails like a missing key.
bool CLEditorSettings::usableInteger(const QVariant& v, int low, int high, int* out)
{
    if (!v.isValid())
        return false;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *out = n;
    return true;
}

int CLEditorSettings::digits(const QString& key, int builtIn) const
{
    int n = 0;
    return usableInteger(read(Subgroup, key), 1, MaximumDigits, &n) ? n : builtIn;
}

int CLEditorSettings::format(const QString& key) const
{
    int n = 0;
    return usableInteger(read(Subgroup, key), 1, 3, &n) ? n : BuiltInFormat;
}

bool CLEditorSettings::flag(const QString& key, bool builtIn) const
{
    const QVariant v = read(Subgroup, key);
    return v.isValid() ? v.toBool() : builtIn;
}

QColor CLEditorSettings::color(const QString& key, const QColor& builtIn) const
{
    const QVariant v = read(Subgroup, key);
    if (!v.isValid())
        return builtIn;
    const QColor c = v.value<QColor>();
    return c.isValid() ? c : builtIn;
}
