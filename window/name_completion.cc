#include "name_completion.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "earlier_output.h"

namespace glyphcast {

QString TypedFolder(const QString& typed) { return typed.left(typed.lastIndexOf(u'/') + 1); }

QStringList CompletionsIn(const QString& folder) {
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  // System too: a dangling link is an entry as any other, and may be a code list's place.
  const QFileInfoList infos = dir.entryInfoList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
  std::vector<std::string> files;
  for (const QFileInfo& info : infos) {
    if (!info.isDir()) files.push_back(QFile::encodeName(info.fileName()).toStdString());
  }
  const std::vector<std::string> left =
      CodeListsBeside(QFile::encodeName(folder).toStdString(), files);
  const std::set<std::string> leftOut(left.begin(), left.end());

  struct Name {
    QString text;
    bool folder;
  };
  std::vector<Name> names;
  for (const QFileInfo& info : infos) {
    if (info.isDir()) {
      names.push_back({info.fileName() + u'/', true});
    } else if (!leftOut.contains(QFile::encodeName(info.fileName()).toStdString())) {
      names.push_back({info.fileName(), false});
    }
  }
  // The C locale's collation compares code points and knows no numbers: a desktop without a
  // language of its own still sorts as a file manager would, in English.
  QLocale locale;
  if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
  QCollator collator(locale);
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // Names the collator holds equal ("a.txt" and "A.txt") keep one order all the same.
  std::sort(names.begin(), names.end(), [&collator](const Name& a, const Name& b) {
    if (a.folder != b.folder) return a.folder;
    const int order = collator.compare(a.text, b.text);
    return order != 0 ? order < 0 : a.text < b.text;
  });
  QStringList completions;
  completions.reserve(static_cast<qsizetype>(names.size()));
  for (const Name& name : names) completions << folder + name.text;
  return completions;
}

}  // namespace glyphcast
