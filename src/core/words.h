#pragma once

#include "core/money.h"

#include <QString>

/// Spells a whole number of rupees in Indian units ("One Lakh Twenty Five Thousand ...").
/// The amount is first rounded to whole rupees, halves to even. Any amount of Money is spelled; one below 0
/// throws std::domain_error.
QString Amount_InWords(Money amount);

QString Words_Lakh(qint64 n);
QString Words_Thousand(qint64 n);
QString Words_Hundred(qint64 n);
QString Words_Tens(qint64 n);
QString Words_Units(qint64 n);
QString Words_Teens(qint64 n);

/// The words, then "Rupees": " " + words + " Rupees Only /-", the amount made whole (halves to even) first;
/// "  Rupees Only /-" when that is 0. Throws as Amount_InWords does.
QString wordsThenRupees(Money amount);
/// "Rupees", then the words: " Rupees " + words + " Only /-", the amount made whole (halves to even) first;
/// "Zero" when that is 0.
QString rupeesThenWords(Money amount);
/// " " + words + " Rupees Only /-" for an amount as typed; paise are spelled too
/// (" Ten Rupees and Fifty Paise Only /-").
QString rupeesWordsAsTyped(Money amount);
/// "Rupees", then the words, for an amount as typed: paise are spelled after the rupees as a cheque writes
/// them (" Rupees Ten and Paise Fifty Only /-"); whole rupees read as rupeesThenWords.
QString rupeesThenWordsAsTyped(Money amount);
/// "  " + words + " Rupees Only /- " (the GST invoice).
QString rupeesWordsInvoice(Money amount);
