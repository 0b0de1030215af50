#ifndef ORVANE_EDITORSETTINGS_H
#define ORVANE_EDITORSETTINGS_H

#include <QColor>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace QOrvaneNamespace {

const QString EditorSettingsGroup = QStringLiteral("ORVANEEditorSettings");
const QString EditorSettingsUser = QStringLiteral("user");
const QString EditorSettingsDefault = QStringLiteral("default");

const QString KeyTMatrixPrecision = QStringLiteral("TMatrixPrecision");
const QString KeyTMatrixDisplayPrecision = QStringLiteral("TMatrixDisplayPrecision");
const QString KeyTMatrixFormat = QStringLiteral("TMatrixFormat");
const QString KeyDecorrelatedParameterColor = QStringLiteral("DecorrelatedParameterColor");
const QString KeyUnitDefinitionParameterColor = QStringLiteral("UnitDefinitionParameterColor");
const QString KeyHiddenParameterColor = QStringLiteral("HiddenParameterColor");
const QString KeyDisplayParameterColor = QStringLiteral("DisplayParameterColor");
const QString KeyAutoMatrixElementValueFormatOnSpot = QStringLiteral("AutoMatrixElementValueFormatOnSpot");
const QString KeyCheckMatrixElementRangeOnSpot = QStringLiteral("CheckMatrixElementRangeOnSpot");
const QString KeyCheckMatrixElementPrecisionOnSpot = QStringLiteral("CheckMatrixElementPrecisionOnSpot");
const QString KeyUseThousandSeparatorsInMatrixElements = QStringLiteral("UseThousandSeparatorsInMatrixElements");

const QString KeyParameterPrecision = QStringLiteral("ParameterPrecision");
const QString KeyParameterDisplayPrecision = QStringLiteral("ParameterDisplayPrecision");
const QString KeyParameterFormat = QStringLiteral("ParameterFormat");
const QString KeyAutoParameterValueFormatOnSpot = QStringLiteral("AutoParameterValueFormatOnSpot");
const QString KeyCheckParameterRangeOnSpot = QStringLiteral("CheckParameterRangeOnSpot");
const QString KeyCheckParameterPrecisionOnSpot = QStringLiteral("CheckParameterPrecisionOnSpot");
const QString KeyUseThousandSeparatorsInParameters = QStringLiteral("UseThousandSeparatorsInParameters");

} // namespace QOrvaneNamespace

// Reader of the editor settings that the suite's other programs write. It reads subgroup "user"
// unless one of the keys an editor cannot do without is missing or unusable there, and then
// subgroup "default". A value missing or unusable in the subgroup read gives the built-in value,
// so an editor on a machine without these settings still shows and keeps every digit.
class CLEditorSettings {
public:
    static constexpr int BuiltInEditorDigits = 15;
    static constexpr int BuiltInDisplayDigits = 6;
    static constexpr int BuiltInFormat = 2; // engineering, CLDoubleSpinBox::ENG
    static constexpr int MaximumDigits = 15;

    CLEditorSettings(const QStringList& digitKeysNeeded, const QStringList& formatKeysNeeded);

    // Significant digits, 1..15.
    int digits(const QString& key, int builtIn) const;
    // A number format of CLDoubleSpinBox, 1..3.
    int format(const QString& key) const;
    bool flag(const QString& key, bool builtIn) const;
    QColor color(const QString& key, const QColor& builtIn) const;
    // The subgroup the values come from: "user" or "default".
    QString subgroup() const { return Subgroup; }

private:
    QVariant read(const QString& subgroup, const QString& key) const;
    static bool usableInteger(const QVariant& v, int low, int high, int* out);

    QString Subgroup;
    QSettings Settings;
};

#endif
