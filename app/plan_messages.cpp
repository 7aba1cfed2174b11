#include "app/plan_messages.h"

#include "base/marked_texts.h"

namespace vendaro {

namespace {

Message InPlanFile(const char* source) { return Message{"PlanFile", source, {}, {}}; }
Message InReminder(const char* source) { return Message{"Reminder", source, {}, {}}; }

}  // namespace

Message MessageOf(const PlanProblem& p) {
    using Kind = PlanProblem::Kind;
    switch (p.kind) {
        case Kind::none:
        case Kind::inconsistent:
            //: Why the plan file was refused, in the plan dialog's file line and a message box.
            return InPlanFile(VENDARO_TR("PlanFile", "Значения плана не согласуются."));
        case Kind::tooLarge:
            //: Why the plan file was refused or not read, after the file's path.
            return InPlanFile(VENDARO_TR("PlanFile", "Файл слишком велик для плана."));
        case Kind::notText:
            //: Why the plan file was refused, after the file's path.
            return InPlanFile(VENDARO_TR("PlanFile", "Файл не является текстом UTF-8."));
        case Kind::noLines:
            //: Why the plan file was refused, after the file's path.
            return InPlanFile(VENDARO_TR("PlanFile", "В файле нет ни одной строки плана."));
        case Kind::badLine:
            //: Why the plan file was refused: %1 the line's number, %2 the line as the person wrote it.
            return InPlanFile(VENDARO_TR("PlanFile", "Строка %1 непонятна: «%2».")).arg(p.line).arg(p.quote);
        case Kind::unknownName:
            //: Why the plan file was refused: %1 the line's number, %2 the name as the person wrote it.
            return InPlanFile(VENDARO_TR("PlanFile", "Строка %1: неизвестное имя «%2»."))
                .arg(p.line)
                .arg(p.quote);
        case Kind::repeatedName:
            //: Why the plan file was refused: %1 the line's number, %2 the name as the person wrote it.
            return InPlanFile(VENDARO_TR("PlanFile", "Строка %1: «%2» уже задано выше."))
                .arg(p.line)
                .arg(p.quote);
        case Kind::badValue:
            //: Why the plan file was refused: %1 the line's number, %2 the value as the person wrote it.
            return InPlanFile(VENDARO_TR("PlanFile", "Строка %1: значение «%2» не подходит."))
                .arg(p.line)
                .arg(p.quote);
        case Kind::goalBelowStart:
            //: Why the plan file was refused: %1 the line's number, %2 the goal's breath cycle in seconds, %3
            //: the starting one.
            return InPlanFile(VENDARO_TR("PlanFile", "Строка %1: цель %2 с ниже начальной ПДА %3 с."))
                .arg(p.line)
                .arg(p.goalS)
                .arg(p.startS);
        case Kind::hoursOutOfOrder:
            //: Why the plan file was refused: %1 the line's number, %2 the hours as the person wrote them.
            return InPlanFile(VENDARO_TR("PlanFile",
                                         "Строка %1: часы «%2» идут не по порядку, от ранних к поздним."))
                .arg(p.line)
                .arg(p.quote);
        case Kind::noWeekday:
            //: Why the plan file was refused: %1 the line's number.
            return InPlanFile(VENDARO_TR("PlanFile", "Строка %1: нет ни одного дня тренировок.")).arg(p.line);
        case Kind::newerVersion:
            //: Why the plan file was not read: %1 the file's plan version, %2 the newest this program reads.
            return InPlanFile(VENDARO_TR("PlanFile",
                                         "Файл записан более новой версией программы: версия плана %1, а эта "
                                         "программа читает версии до %2."))
                .arg(p.version)
                .arg(p.newest);
        case Kind::notRegularFile:
            //: Why the plan file was not read: a folder, a pipe or a device stands under its name.
            return InPlanFile(VENDARO_TR("PlanFile", "Это не обычный файл: из него план не читается."));
        case Kind::noPermission:
            //: Why the plan file was not read.
            return InPlanFile(VENDARO_TR("PlanFile", "Нет прав на чтение файла."));
        case Kind::readError:
            //: Why the plan file was not read.
            return InPlanFile(VENDARO_TR("PlanFile", "Ошибка чтения файла."));
    }
    return InPlanFile(VENDARO_TR("PlanFile", "Ошибка чтения файла."));
}

Message RefusedPlanMessage(const PlanFile& file) {
    Message said;
    if (file.damaged) {
        //: The plan dialog's file line, a message box, the reminder's standard error: %1 the file's path, %2
        //: why (one of this context's reasons).
        said = InPlanFile(VENDARO_TR(
            "PlanFile", "Файл плана тренировок «%1» повреждён и не прочитан; он оставлен как есть. %2"));
    } else {
        //: As the damaged file's, for a file that could not be read or is of a newer version: %1 the file's
        //: path, %2 why.
        said = InPlanFile(
            VENDARO_TR("PlanFile", "Файл плана тренировок «%1» не прочитан; он оставлен как есть. %2"));
    }
    return said.arg(file.path).arg(MessageOf(file.problem));
}

Message MessageOf(const ReminderProblem& p) {
    using Kind = ReminderProblem::Kind;
    switch (p.kind) {
        case Kind::noFolder:
            //: The reminder's check, on standard error: %1 the plan's folder.
            return InReminder(VENDARO_TR("Reminder", "Напоминание не проверено: папки «%1» нет."))
                .arg(p.path);
        case Kind::notAFolder:
            //: The reminder's check, on standard error: %1 the plan's folder.
            return InReminder(VENDARO_TR("Reminder", "Напоминание не проверено: «%1» — не папка."))
                .arg(p.path);
        case Kind::folderUnreadable:
            //: The reminder's check, on standard error: %1 the plan's folder, %2 the system's reason.
            return InReminder(
                       VENDARO_TR("Reminder", "Напоминание не проверено: не могу открыть папку «%1»: %2."))
                .arg(p.path)
                .arg(p.reason);
        case Kind::noPlan:
            //: The reminder's check, on standard error: %1 the plan's folder.
            return InReminder(
                       VENDARO_TR("Reminder", "Напоминание не проверено: в папке «%1» нет плана тренировок."))
                .arg(p.path);
        case Kind::planUnreadable:
            //: The reminder's check, on standard error: %1 the plan file, %2 the system's reason.
            return InReminder(
                       VENDARO_TR("Reminder", "Напоминание не проверено: не могу прочитать план «%1»: %2."))
                .arg(p.path)
                .arg(p.reason);
        case Kind::planNotRegular:
            //: The reminder's check, on standard error: %1 the plan file, where a folder or a pipe stands.
            return InReminder(
                       VENDARO_TR("Reminder",
                                  "Напоминание не проверено: не могу прочитать план «%1»: это не обычный "
                                  "файл."))
                .arg(p.path);
        case Kind::notFromHere:
            //: The plan dialog's line of the reminders: %1 the sign in the program's path that systemd
            //: refuses.
            return InReminder(
                       VENDARO_TR("Reminder",
                                  "Напоминания нельзя включить из этой папки программы: в её пути есть "
                                  "знак «%1», с ним systemd программу не запускает."))
                .arg(p.reason);
    }
    return {};
}

}  // namespace vendaro
