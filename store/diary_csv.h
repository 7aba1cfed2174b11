#pragma once
// The diary's trainings as a CSV table for a spreadsheet: UTF-8, fields
// separated by commas, quoted as RFC 4180 asks where a field holds a comma, a
// double quote or a line end, every row ended by LF. One header row, then one
// row per training in diary order. The columns:
//
//   Дата                  start date, YYYY-MM-DD
//   Начало                start time, HH:MM:SS
//   Окончание             end time, HH:MM:SS (empty while unfinished)
//   ПДА, с                ПДА at the start, whole seconds
//   Наибольшая ПДА, с     the highest ПДА of the training
//   Вдох, с               inhale at the start, seconds with a point: 2.0
//   Поджатие, с           prepressure at the start, likewise
//   Время тренировки, мин planned length at the start
//   Фактическое время, с  actual time in whole seconds
//   Авто увеличение ПДА, мин   its period, or "выкл." when off
//   Авто пауза, мин            likewise
//   Интервальная тренировка    "выкл." or "с тренажером 5 мин, без тренажера 2 мин, циклов 3"
//   Число пауз            the pause lines of the training (stages without the trainer included)
//   Завершена             "да", or "нет" for a training without its end
//
// A value the diary did not give (or gave unreadable) is an empty field. The
// caller may add one column of its own at the end (the planned ПДА of each
// training's day, where a plan exists).

#include <string>
#include <string_view>
#include <vector>

#include "store/diary_reader.h"

namespace vendaro {

// A column the caller adds after the others: its name and a cell for each
// training, in the same order (a missing cell is empty).
struct CsvColumn {
    std::string name;
    std::vector<std::string> cells;
};

std::string DiaryCsv(const std::vector<DiaryTraining>& trainings, const CsvColumn* extra = nullptr);

// One field as CSV writes it: in double quotes, with its quotes doubled, when
// it holds a comma, a double quote, a CR or an LF; as it is otherwise.
std::string CsvField(std::string_view text);

// Puts `text` at `path` whole or not at all (a temporary file renamed over
// it); false when it could not be written, the old file then left as it was.
bool SaveDiaryCsv(const std::string& path, std::string_view text);

}  // namespace vendaro
