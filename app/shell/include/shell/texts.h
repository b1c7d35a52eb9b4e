// The texts of the loaded language pack as Qt strings. Every text the
// windows show comes through here.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "commands/commandids.h"
#include "shell/shellstrings.h"

class CLangPack;

// The pack of the running program (set once at start-up; tests may set their
// own). Without a pack every text is empty.
void SetTextPack(const CLangPack* pack);
const CLangPack* TextPack();

QString CNText(unsigned id);
// Text of id with its %d directives filled in order.
QString CNTextF(unsigned id, std::initializer_list<long long> values);
QString CNTextF(unsigned id, const std::vector<int>& values);
// Title of a dialog template, or the text of one of its controls.
QString CNDlgText(unsigned dialog, unsigned control = 0);
// A label without its mnemonic marker, for titles and accessible names.
QString WithoutMnemonic(const QString& text);
