#ifndef ORVANE_STRINGCONSTANTS_H
#define ORVANE_STRINGCONSTANTS_H

#include <QByteArray>
#include <QChar>
#include <QRegExp>
#include <QString>
#include <string>

#include "NameRules.h"

namespace QOrvaneNamespace {

// Program and settings names.
const std::string PelmoraProgName = "Orvane";
const std::string PelmoraKdrProgName = "Orvane Kalder";
const std::string DefaultProjectName = "Untitled.ovq";
const std::string DefaultRepositoryName = "Untitled";
const QString SettingsDirectoryName = QStringLiteral("Brenmoor-TQLA_ZVNO");
const QString SettingsApplicationName = QStringLiteral("Orvane_1.0");
const QString SettingsKalderApplName = QStringLiteral("OrvaneKalder_1.0");
const QString SettingsAuxiliaryPdfHelpBrowserApplName = QStringLiteral("pdfOrvaneHelpBrowser");

// Name-validation patterns (QRegExp syntax, for line-edit validators).
const QString RegExpForNames =
    QStringLiteral("^*[^>\\s*,:=.#;+%<?|&@!~/`'\"{}()\\[\\]\\-\\^\\$\\\\]*$");
const QString RegExpForModelGroupNames = RegExpForNames;
const QString RegExpForPropertyComponentNames = RegExpForNames;
const QString RegExpForSwitchStateNames = RegExpForNames;
const QString RegExpForHelpPrefix =
    QStringLiteral("^*[^>\\s*,:=.#;+%<?|_&@!~/`'\"{}()\\[\\]\\-\\^\\$\\\\]*$");
const QString RegExpForUnitNames = QStringLiteral("^*[^\\s=\"]*$");
const QString RegExpForUnicodeUnitNames = QStringLiteral("^*[^=\"]*$");
const QString RegExpForParameterDataFileStrings = QStringLiteral("^*[^<>\"]*$");

const QString InvChar = QStringLiteral("Unacceptable character(s) at least at current position");
const QString qsMeanSquareError = QStringLiteral("Mean Square Error");
const QString qsRootMeanSquareError = QStringLiteral("Root Mean Square Error");

// Greek letters.
const QString gre_alpha = QString(QChar(0x03B1));
const QString gre_beta = QString(QChar(0x03B2));
const QString gre_gamma = QString(QChar(0x03B3));
const QString gre_delta = QString(QChar(0x03B4));
const QString gre_epsilon = QString(QChar(0x03B5));
const QString gre_dzeta = QString(QChar(0x03B6));
const QString gre_eta = QString(QChar(0x03B7));
const QString gre_theta = QString(QChar(0x03B8));
const QString gre_iota = QString(QChar(0x03B9));
const QString gre_kappa = QString(QChar(0x03BA));
const QString gre_lambda = QString(QChar(0x03BB));
const QString gre_mu = QString(QChar(0x03BC));
const QString gre_nu = QString(QChar(0x03BD));
const QString gre_ksi = QString(QChar(0x03BE));
const QString gre_omikron = QString(QChar(0x03BF));
const QString gre_pi = QString(QChar(0x03C0));
const QString gre_rho = QString(QChar(0x03C1));
const QString gre_sigma = QString(QChar(0x03C3));
const QString gre_tau = QString(QChar(0x03C4));
const QString gre_upsilon = QString(QChar(0x03C5));
const QString gre_phi = QString(QChar(0x03C6));
const QString gre_chi = QString(QChar(0x03C7));
const QString gre_psi = QString(QChar(0x03C8));
const QString gre_omega = QString(QChar(0x03C9));
const QString gre_vartheta = QString(QChar(0x03D1));
const QString gre_Alpha = QString(QChar(0x0391));
const QString gre_Beta = QString(QChar(0x0392));
const QString gre_Gamma = QString(QChar(0x0393));
const QString gre_Delta = QString(QChar(0x0394));
const QString gre_Epsilon = QString(QChar(0x0395));
const QString gre_Zeta = QString(QChar(0x0396));
const QString gre_Eta = QString(QChar(0x0397));
const QString gre_Theta = QString(QChar(0x0398));
const QString gre_Iota = QString(QChar(0x0399));
const QString gre_Kappa = QString(QChar(0x039A));
const QString gre_Lambda = QString(QChar(0x039B));
const QString gre_Mu = QString(QChar(0x039C));
const QString gre_Nu = QString(QChar(0x039D));
const QString gre_Ksi = QString(QChar(0x039E));
const QString gre_Omikron = QString(QChar(0x039F));
const QString gre_Pi = QString(QChar(0x03A0));
const QString gre_Rho = QString(QChar(0x03A1));
const QString gre_Sigma = QString(QChar(0x03A3));
const QString gre_Tau = QString(QChar(0x03A4));
const QString gre_Upsilon = QString(QChar(0x03A5));
const QString gre_Phi = QString(QChar(0x03A6));
const QString gre_Chi = QString(QChar(0x03A7));
const QString gre_Psi = QString(QChar(0x03A8));
const QString gre_Omega = QString(QChar(0x03A9));

// Mathematical, physical and other single symbols.
const QString mat_Nabla = QStringLiteral("grad");
const QString mat_Times = QString(QChar(0x00B7));
const QString mat_Neq = QString(QChar(0x2260));
const QString mat_Leq = QString(QChar(0x2264));
const QString mat_Geq = QString(QChar(0x2265));
const QString mat_Le = QString(QChar(0x003C));
const QString mat_Asterisk = QString(QChar(0x2020));
const QString mat_Partial = QString(QChar(0x2202));
const QString mat_PlusMinus = QString(QChar(0x00B1));
const QString mat_Degree = QString(QChar(0x00B0));
const QString mat_CircledOne = QString(QChar(0x2460));
const QString mat_infinity = QString(QChar(0x221E));
const QString mat_leftArrow = QString(QChar(0x2190));
const QString mat_rightArrow = QString(QChar(0x2192));
const QString mat_leftRightArrow = QString(QChar(0x2194));
const QString mat_doubleStruckDigitOne = QString(QChar(0xD835)) + QChar(0xDFD9);
const QString mat_SuperScriptMinus = QString(QChar(0x02C9));
const QString phy_Angstrom = QString(QChar(0x00C5));
const QString phy_angstrom = QString(QChar(0x00E5));
const QString misc_Section = QString(QChar(0x00A7));
const QString misc_oDiaresis = QString(QChar(0x00F6));
const QString misc_DeadHead = QString(QChar(0x2620));
const QString misc_GuillemetsOpen = QString(QChar(0x00AB));
const QString misc_GuillemetsClose = QString(QChar(0x00BB));
const QString Chi_Square = gre_chi + QChar(0x00B2);
const QString math_a = QStringLiteral("a");
const QString math_s = QStringLiteral("s");
const QString math_z = QStringLiteral("z");

// Every text that crosses the core boundary goes through these: UTF-8, cut at the first zero byte.
inline QString fromStdString(const std::string& s) { return QString::fromUtf8(s.c_str()); }

inline QString fromUtf8StdString(const std::string& s) { return fromStdString(s); }

inline std::string toUtf8StdString(const QString& s)
{
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData());
}

// A free text (notes, a description, a message, a code part) as its editor takes it and gives
// it back: every byte, a zero byte too, where the conversions above stop at the first one, so
// that an edit keeps what follows it. The toolkit's own conversions keep every byte.
inline QString freeTextFromStdString(const std::string& s) { return QString::fromStdString(s); }

inline std::string freeTextToStdString(const QString& s) { return s.toStdString(); }

// A name as a box, label or tool tip shows it, shortened as the core's messages do.
inline QString shortenedForDisplay(const QString& s)
{
    // A short text comes back as it is, sharing its data: lists show it in every row. A UTF-16
    // unit takes at most three bytes in UTF-8.
    if (static_cast<std::size_t>(s.size()) * 3 <= OrvaneNamespace::csShortenedNameLength)
        return s;
    const std::string bytes = toUtf8StdString(s);
    if (bytes.size() <= OrvaneNamespace::csShortenedNameLength)
        return s;
    return fromStdString(OrvaneNamespace::shortened(bytes));
}

// A free text (notes, a description, a code part) as a cell or a tool tip shows it: its first
// line (a zero byte ends it too), shortened as a name is, with an ellipsis where anything is left out. It reads only what it
// shows, so that a text of many megabytes costs a cell no more than a name; the editor that opens
// on the text takes the whole text from the model, never this.
inline QString freeTextForDisplay(const QString& s)
{
    const int most = static_cast<int>(OrvaneNamespace::csShortenedNameLength);
    const int scan = s.size() < most + 1 ? s.size() : most + 1;
    int end = 0;
    while (end < scan && s.at(end) != QLatin1Char('\n') && s.at(end) != QLatin1Char('\r') && !s.at(end).isNull())
        ++end;
    if (end == s.size())
        return shortenedForDisplay(s);
    const QString first = s.left(end);
    const QString shown = shortenedForDisplay(first);
    return shown == first ? first + QChar(0x2026) : shown;
}

inline QString eliminateWhiteSpace(const QString& s)
{
    QString result = s;
    result.remove(QRegExp(QStringLiteral("\\s"), Qt::CaseSensitive));
    return result;
}

} // namespace QOrvaneNamespace

#endif
