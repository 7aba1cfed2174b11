<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>PlanFile</name>
    <message>
        <source>Значения плана не согласуются.</source>
        <extracomment>Why the plan file was refused, in the plan dialog&apos;s file line and a message box.</extracomment>
        <translation>The plan&apos;s values do not agree.</translation>
    </message>
    <message>
        <source>Файл слишком велик для плана.</source>
        <extracomment>Why the plan file was refused or not read, after the file&apos;s path.</extracomment>
        <translation>The file is too large for a plan.</translation>
    </message>
    <message>
        <source>Файл не является текстом UTF-8.</source>
        <extracomment>Why the plan file was refused, after the file&apos;s path.</extracomment>
        <translation>The file is not UTF-8 text.</translation>
    </message>
    <message>
        <source>В файле нет ни одной строки плана.</source>
        <extracomment>Why the plan file was refused, after the file&apos;s path.</extracomment>
        <translation>The file has no plan lines.</translation>
    </message>
    <message>
        <source>Строка %1 непонятна: «%2».</source>
        <extracomment>Why the plan file was refused: %1 the line&apos;s number, %2 the line as the person wrote it.</extracomment>
        <translation>Line %1 is not understood: “%2”.</translation>
    </message>
    <message>
        <source>Строка %1: неизвестное имя «%2».</source>
        <extracomment>Why the plan file was refused: %1 the line&apos;s number, %2 the name as the person wrote it.</extracomment>
        <translation>Line %1: unknown name “%2”.</translation>
    </message>
    <message>
        <source>Строка %1: «%2» уже задано выше.</source>
        <extracomment>Why the plan file was refused: %1 the line&apos;s number, %2 the name as the person wrote it.</extracomment>
        <translation>Line %1: “%2” is already set above.</translation>
    </message>
    <message>
        <source>Строка %1: значение «%2» не подходит.</source>
        <extracomment>Why the plan file was refused: %1 the line&apos;s number, %2 the value as the person wrote it.</extracomment>
        <translation>Line %1: the value “%2” does not fit.</translation>
    </message>
    <message>
        <source>Строка %1: цель %2 с ниже начальной ПДА %3 с.</source>
        <extracomment>Why the plan file was refused: %1 the line&apos;s number, %2 the goal&apos;s breath cycle in seconds, %3 the starting one.</extracomment>
        <translation>Line %1: the goal cycle of %2 s is shorter than the starting cycle of %3 s.</translation>
    </message>
    <message>
        <source>Строка %1: часы «%2» идут не по порядку, от ранних к поздним.</source>
        <extracomment>Why the plan file was refused: %1 the line&apos;s number, %2 the hours as the person wrote them.</extracomment>
        <translation>Line %1: the hours “%2” are not in order from earliest to latest.</translation>
    </message>
    <message>
        <source>Строка %1: нет ни одного дня тренировок.</source>
        <extracomment>Why the plan file was refused: %1 the line&apos;s number.</extracomment>
        <translation>Line %1: there are no training days.</translation>
    </message>
    <message>
        <source>Файл записан более новой версией программы: версия плана %1, а эта программа читает версии до %2.</source>
        <extracomment>Why the plan file was not read: %1 the file&apos;s plan version, %2 the newest this program reads.</extracomment>
        <translation>The file was written by a newer version of the program: plan version %1, while this program reads versions up to %2.</translation>
    </message>
    <message>
        <source>Это не обычный файл: из него план не читается.</source>
        <extracomment>Why the plan file was not read: a folder, a pipe or a device stands under its name.</extracomment>
        <translation>It is not a regular file: a plan cannot be read from it.</translation>
    </message>
    <message>
        <source>Нет прав на чтение файла.</source>
        <extracomment>Why the plan file was not read.</extracomment>
        <translation>You do not have permission to read the file.</translation>
    </message>
    <message>
        <source>Ошибка чтения файла.</source>
        <extracomment>Why the plan file was not read.</extracomment>
        <translation>An error occurred while reading the file.</translation>
    </message>
    <message>
        <source>Файл плана тренировок «%1» повреждён и не прочитан; он оставлен как есть. %2</source>
        <extracomment>The plan dialog&apos;s file line, a message box, the reminder&apos;s standard error: %1 the file&apos;s path, %2 why (one of this context&apos;s reasons).</extracomment>
        <translation>The training plan file “%1” is damaged and was not read; it is left as it is. %2</translation>
    </message>
    <message>
        <source>Файл плана тренировок «%1» не прочитан; он оставлен как есть. %2</source>
        <extracomment>As the damaged file&apos;s, for a file that could not be read or is of a newer version: %1 the file&apos;s path, %2 why.</extracomment>
        <translation>The training plan file “%1” was not read; it is left as it is. %2</translation>
    </message>
</context>
<context>
    <name>Reminder</name>
    <message>
        <source>Напоминание не проверено: папки «%1» нет.</source>
        <extracomment>The reminder&apos;s check, on standard error: %1 the plan&apos;s folder.</extracomment>
        <translation>Reminder not checked: the folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>Напоминание не проверено: «%1» — не папка.</source>
        <extracomment>The reminder&apos;s check, on standard error: %1 the plan&apos;s folder.</extracomment>
        <translation>Reminder not checked: “%1” is not a folder.</translation>
    </message>
    <message>
        <source>Напоминание не проверено: не могу открыть папку «%1»: %2.</source>
        <extracomment>The reminder&apos;s check, on standard error: %1 the plan&apos;s folder, %2 the system&apos;s reason.</extracomment>
        <translation>Reminder not checked: cannot open the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>Напоминание не проверено: в папке «%1» нет плана тренировок.</source>
        <extracomment>The reminder&apos;s check, on standard error: %1 the plan&apos;s folder.</extracomment>
        <translation>Reminder not checked: the folder “%1” holds no training plan.</translation>
    </message>
    <message>
        <source>Напоминание не проверено: не могу прочитать план «%1»: %2.</source>
        <extracomment>The reminder&apos;s check, on standard error: %1 the plan file, %2 the system&apos;s reason.</extracomment>
        <translation>Reminder not checked: cannot read the plan “%1”: %2.</translation>
    </message>
    <message>
        <source>Напоминание не проверено: не могу прочитать план «%1»: это не обычный файл.</source>
        <extracomment>The reminder&apos;s check, on standard error: %1 the plan file, where a folder or a pipe stands.</extracomment>
        <translation>Reminder not checked: cannot read the plan “%1”: it is not a regular file.</translation>
    </message>
    <message>
        <source>Напоминания нельзя включить из этой папки программы: в её пути есть знак «%1», с ним systemd программу не запускает.</source>
        <extracomment>The plan dialog&apos;s line of the reminders: %1 the sign in the program&apos;s path that systemd refuses.</extracomment>
        <translation>Reminders cannot be switched on from this program folder: its path holds the character “%1”, and systemd does not run a program with it.</translation>
    </message>
</context>
<context>
    <name>Vendaro</name>
    <message>
        <source>Время тренировки:</source>
        <translation>Training time:</translation>
    </message>
    <message>
        <source>До тренировки:</source>
        <translation>Starts in:</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ПРИГОТОВТЕСЬ К ТРЕНИРОВКЕ!</source>
        <translation>GET READY!</translation>
    </message>
    <message>
        <source>ПАУЗА</source>
        <translation>PAUSED</translation>
    </message>
    <message>
        <source>ДЫХАНИЕ БЕЗ ТРЕНАЖЕРА</source>
        <translation>BREATHING WITHOUT TRAINER</translation>
    </message>
    <message>
        <source>ВДОХ</source>
        <translation>INHALE</translation>
    </message>
    <message>
        <source>ВЫДОХ</source>
        <translation>EXHALE</translation>
    </message>
    <message>
        <source>РАССЛАБЛЕНИЕ ЖИВОТА</source>
        <translation>BELLY RELAXATION</translation>
    </message>
    <message>
        <source>ПОДЖАТИЕ ЖИВОТА</source>
        <translation>BELLY SQUEEZE</translation>
    </message>
    <message>
        <source>Недостаточное время ПДА!
         Увеличьте ПДА!</source>
        <translation>The breath cycle is too short for an exhale in portions.
Make the cycle longer.</translation>
    </message>
    <message>
        <source>Дополнительные настройки</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Продолжительность тренировки с тренажером</source>
        <translation>Minutes of breathing with the trainer in each round</translation>
    </message>
    <message>
        <source>Продолжительность тренировки без тренажера</source>
        <translation>Minutes of breathing without the trainer in each round</translation>
    </message>
    <message>
        <source>Количество циклов дыхания с тренажером</source>
        <translation>Number of rounds of breathing with the trainer</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не могу открыть файл на чтение!</source>
        <translation>Cannot open the file for reading.</translation>
    </message>
    <message>
        <source>Не могу открыть файл на запись!</source>
        <translation>Cannot open the file for writing.</translation>
    </message>
    <message>
        <source>Пользователь с таким
именем уже существует</source>
        <translation>A user with this name already exists.</translation>
    </message>
    <message>
        <source>Создание пользователя</source>
        <translation>New User</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>В имени нет допустимых символов:
букв, цифр, пробела, «-» или «_»</source>
        <translation>The name has none of the allowed characters: letters, digits, spaces, “-” and “_”.</translation>
    </message>
    <message>
        <source>Слишком длинное имя пользователя!
Сократите имя!</source>
        <translation>The user name is too long.
Shorten it.</translation>
    </message>
    <message>
        <source>Пользователи</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Порционный выдох</source>
        <translation>Exhale in portions</translation>
    </message>
    <message>
        <source>ПДА, сек</source>
        <translation>Breath cycle, s</translation>
    </message>
    <message>
        <source>Вдох, сек</source>
        <translation>Inhale, s</translation>
    </message>
    <message>
        <source>Поджатие, сек</source>
        <translation>Belly squeeze, s</translation>
    </message>
    <message>
        <source>живота</source>
        <translation>at cycle end</translation>
    </message>
    <message>
        <source>Выкл</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Продолжительность занятия, мин</source>
        <translation>Session length, min</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Гистограмма</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>ДА</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>Текущий</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>участок ДА</source>
        <translation>stage</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Шкала ДА</source>
        <translation>Cycle scale</translation>
    </message>
    <message>
        <source>Стадия ДА</source>
        <translation>Current Stage</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Training Parameters</translation>
    </message>
    <message>
        <source>Цвета</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>Нежность</source>
        <translation>Gentle</translation>
    </message>
    <message>
        <source>Сон</source>
        <translation>Dream</translation>
    </message>
    <message>
        <source>Стандарт</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Пользовательский</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Вдох</source>
        <translation>Inhale</translation>
    </message>
    <message>
        <source>Выдох</source>
        <translation>Exhale</translation>
    </message>
    <message>
        <source>Расслабление</source>
        <translation>Belly Relaxation…</translation>
    </message>
    <message>
        <source>Поджатие</source>
        <translation>Belly Squeeze…</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Text…</translation>
    </message>
    <message>
        <source>Фон</source>
        <translation>Background…</translation>
    </message>
    <message>
        <source>Оси</source>
        <translation>Axes…</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>New User…</translation>
    </message>
    <message>
        <source>Сменить</source>
        <translation>Switch User…</translation>
    </message>
    <message>
        <source>Посмотреть дневник</source>
        <translation>View Diary</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Options…</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About Vendaro</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Vendaro Help</translation>
    </message>
    <message>
        <source>Язык (Language)</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>Авто прирост ПДА через каждые (мин)</source>
        <translation>Lengthen cycle by 1 s every (min)</translation>
    </message>
    <message>
        <source>Авто пауза через каждые (мин)</source>
        <translation>Auto-pause every (min)</translation>
    </message>
    <message>
        <source>Отсрочка старта (сек)</source>
        <translation>Delayed start, s</translation>
    </message>
    <message>
        <source>Интервальная тренировка</source>
        <translation>Interval training</translation>
    </message>
    <message>
        <source>Дыхание с тренажером</source>
        <translation>Breathing with the trainer</translation>
    </message>
    <message>
        <source>Дыхание без тренажера</source>
        <translation>Breathing without the trainer</translation>
    </message>
    <message>
        <source>Количество циклов</source>
        <translation>Number of rounds</translation>
    </message>
    <message>
        <source>Звуковые эффекты</source>
        <translation>Sound cues</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Дневник не найден</source>
        <translation>The diary was not found.</translation>
    </message>
    <message>
        <source>Занятие закончено</source>
        <translation>The session is over.</translation>
    </message>
    <message>
        <source>Пауза (авто)</source>
        <translation>Paused automatically.</translation>
    </message>
    <message>
        <source>Название: Vendaro
Версия: 1.1
Выпуск: 2008 г.</source>
        <translation>Name: Vendaro
Version: 1.1
Released: 2008</translation>
    </message>
    <message>
        <source>Vendaro — таймер дыхательной тренировки: задаёт темп тренировки на дыхательном тренажёре,
подаёт звуковые сигналы и ведёт дневник тренировок.
Vendaro, a pacing timer for breathing training.</source>
        <translation>Vendaro is a pacing timer for training with a breathing trainer.
It paces each session, gives sound cues and keeps a training diary.</translation>
    </message>
    <message>
        <source>Тренировка</source>
        <translation>Training session</translation>
    </message>
    <message>
        <source> — стрелки</source>
        <translation> — arrows</translation>
    </message>
    <message>
        <source>Поджатие живота, сек</source>
        <translation>Belly squeeze, s</translation>
    </message>
    <message>
        <source>Главное окно</source>
        <translation>Main window</translation>
    </message>
    <message>
        <source>%d с</source>
        <translation>%d s</translation>
    </message>
    <message>
        <source>%d,%d с</source>
        <translation>%d.%d s</translation>
    </message>
    <message>
        <source>%d мин</source>
        <translation>%d min</translation>
    </message>
    <message>
        <source>Приготовьтесь к тренировке</source>
        <translation>Get ready</translation>
    </message>
    <message>
        <source>Дыхание без тренажёра</source>
        <translation>Breathing without the trainer</translation>
    </message>
    <message>
        <source>Расслабление живота</source>
        <translation>Belly relaxation</translation>
    </message>
    <message>
        <source>Поджатие живота</source>
        <translation>Belly squeeze</translation>
    </message>
    <message>
        <source>осталось %d с</source>
        <translation>%d s left</translation>
    </message>
    <message>
        <source>старт через %d с</source>
        <translation>starts in %d s</translation>
    </message>
    <message>
        <source>%d с из %d с</source>
        <translation>%d s of %d s</translation>
    </message>
    <message>
        <source>Авто прирост ПДА, мин</source>
        <translation>Minutes between lengthenings</translation>
    </message>
    <message>
        <source>Авто пауза, мин</source>
        <translation>Minutes between auto-pauses</translation>
    </message>
    <message>
        <source>Отсрочка старта, сек</source>
        <translation>Delayed start in seconds</translation>
    </message>
    <message>
        <source>Текущий участок ДА</source>
        <translation>Current stage</translation>
    </message>
    <message>
        <source>Дневник %s не записывается: %s. Строки не потеряны: программа хранит их и допишет, когда запись станет возможна.</source>
        <translation>The diary %s cannot be written: %s. No lines are lost: the program keeps them and adds them when it can.</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>папки нет</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>Дневник %s снова записывается: сохранённые строки дописаны.</source>
        <translation>The diary %s can be written again: the kept lines have been added.</translation>
    </message>
    <message>
        <source>Не все строки дневника записаны в %s. Выберите файл, чтобы сохранить их, иначе они будут потеряны.</source>
        <translation>Some diary lines were not written to %s. Choose a file to save them in, or they will be lost.</translation>
    </message>
    <message>
        <source>Дневник (*.log)|*.log</source>
        <translation>Diary (*.log)|*.log</translation>
    </message>
    <message>
        <source>Строки дневника %s не удалось записать, когда программа была завершена в прошлый раз. Они сохранены в файле %s.</source>
        <translation>Some lines of the diary %s could not be written when the program last closed. They were saved in the file %s.</translation>
    </message>
    <message>
        <source>Vendaro: строки дневника %s не записаны никуда:
%s</source>
        <translation>Vendaro: lines of the diary %s were not written anywhere:
%s</translation>
    </message>
    <message>
        <source>Дневник тренировок</source>
        <translation>Training Diary</translation>
    </message>
    <message>
        <source>Записи</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Прогресс</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Период:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>7 дней</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>30 дней</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>90 дней</source>
        <translation>90 days</translation>
    </message>
    <message>
        <source>Год</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Всё время</source>
        <translation>All time</translation>
    </message>
    <message>
        <source>Сохранить в CSV…</source>
        <translation>Save to CSV…</translation>
    </message>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Текст дневника</source>
        <translation>Diary text</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>За этот период тренировок нет</source>
        <translation>No sessions in this range</translation>
    </message>
    <message>
        <source>Тренировок: %d, наибольшая ПДА от %d до %d с, в последней тренировке %d с</source>
        <translation>Sessions: %d, longest breath cycle from %d to %d s, %d s in the last one</translation>
    </message>
    <message>
        <source>Дней с тренировками: %d, всего %d мин, больше всего за день %d мин</source>
        <translation>Days with sessions: %d, %d min in all, at most %d min a day</translation>
    </message>
    <message>
        <source>Недель с тренировками: %d, всего %d мин, больше всего за неделю %d мин</source>
        <translation>Weeks with sessions: %d, %d min in all, at most %d min a week</translation>
    </message>
    <message>
        <source>Тренировок: %d   Всего: %s   Самая долгая: %s   Наибольшая ПДА: %s   Дней подряд: %d</source>
        <translation>Sessions:&#xa0;%d   Total:&#xa0;%s   Longest:&#xa0;%s   Longest&#xa0;cycle:&#xa0;%s   Days&#xa0;in&#xa0;a&#xa0;row:&#xa0;%d</translation>
    </message>
    <message>
        <source>Наибольшая ПДА тренировки, с</source>
        <translation>Longest breath cycle of a session, s</translation>
    </message>
    <message>
        <source>Минут тренировки в день</source>
        <translation>Minutes trained per day</translation>
    </message>
    <message>
        <source>Минут тренировки в неделю</source>
        <translation>Minutes trained per week</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)|*.csv</source>
        <translation>CSV table (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Справка не найдена</source>
        <translation>The help page was not found.</translation>
    </message>
    <message>
        <source>Параметры тренировки</source>
        <translation>Training parameters</translation>
    </message>
    <message>
        <source>ДА с циклограммой дыхания</source>
        <translation>The breath cycle and its stages</translation>
    </message>
    <message>
        <source>Текущий участок дыхания (ДА)</source>
        <translation>The current stage of the breath cycle</translation>
    </message>
    <message>
        <source>План тренировок</source>
        <translation>Training Plan</translation>
    </message>
    <message>
        <source>План</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Тренировка на сегодня</source>
        <translation>Today&apos;s session</translation>
    </message>
    <message>
        <source>Готовый план</source>
        <translation>Ready-made plan</translation>
    </message>
    <message>
        <source>Взять готовый план</source>
        <translation>Use Ready-Made Plan</translation>
    </message>
    <message>
        <source>Начальная ПДА, с</source>
        <translation>Starting cycle, s</translation>
    </message>
    <message>
        <source>Цель: ПДА, с</source>
        <translation>Goal cycle, s</translation>
    </message>
    <message>
        <source>Шаг ПДА, с</source>
        <translation>Cycle step, s</translation>
    </message>
    <message>
        <source>Шаг даётся</source>
        <translation>A step is earned</translation>
    </message>
    <message>
        <source>за каждую полную тренировку</source>
        <translation>for each full session</translation>
    </message>
    <message>
        <source>раз в несколько дней тренировок</source>
        <translation>every few training days</translation>
    </message>
    <message>
        <source>Дней тренировок на шаг</source>
        <translation>Training days per step</translation>
    </message>
    <message>
        <source>Тренировок в день</source>
        <translation>Sessions per day</translation>
    </message>
    <message>
        <source>Час первой тренировки</source>
        <translation>Hour of the 1st session</translation>
    </message>
    <message>
        <source>Час второй тренировки</source>
        <translation>Hour of the 2nd session</translation>
    </message>
    <message>
        <source>Час третьей тренировки</source>
        <translation>Hour of the 3rd session</translation>
    </message>
    <message>
        <source>Дни тренировок:</source>
        <translation>Training days:</translation>
    </message>
    <message>
        <source>Пн</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Вт</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>Ср</source>
        <translation>We</translation>
    </message>
    <message>
        <source>Чт</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>Пт</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Сб</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Вс</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>понедельник</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>вторник</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>среда</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>четверг</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>пятница</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>суббота</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>воскресенье</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Продолжительность, мин</source>
        <translation>Session length, min</translation>
    </message>
    <message>
        <source>Вдох, с</source>
        <translation>Inhale, s</translation>
    </message>
    <message>
        <source>Поджатие живота, с</source>
        <translation>Belly squeeze, s</translation>
    </message>
    <message>
        <source>Отсрочка старта, с</source>
        <translation>Delayed start, s</translation>
    </message>
    <message>
        <source>Авто пауза через, мин</source>
        <translation>Auto-pause every (min)</translation>
    </message>
    <message>
        <source>Авто прирост ПДА через, мин</source>
        <translation>Lengthen cycle by 1 s every (min)</translation>
    </message>
    <message>
        <source>Дыхание с тренажером, мин</source>
        <translation>Breathing with the trainer, min</translation>
    </message>
    <message>
        <source>Дыхание без тренажера, мин</source>
        <translation>Breathing without the trainer, min</translation>
    </message>
    <message>
        <source>Напоминать о тренировке в её час</source>
        <translation>Remind me of each session at its hour</translation>
    </message>
    <message>
        <source>Сохранить план</source>
        <translation>Save Plan</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Отсрочка старта, секунд</source>
        <translation>Delayed start in seconds</translation>
    </message>
    <message>
        <source>Авто пауза, каждые минут</source>
        <translation>Minutes between auto-pauses</translation>
    </message>
    <message>
        <source>Авто прирост ПДА, каждые минут</source>
        <translation>Minutes between lengthenings</translation>
    </message>
    <message>
        <source>Напоминания</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>Файл плана</source>
        <translation>Plan file</translation>
    </message>
    <message>
        <source>Напоминания недоступны: нет планировщика заданий пользователя (systemd --user).</source>
        <translation>Reminders are not available: there is no per-user scheduler (systemd --user).</translation>
    </message>
    <message>
        <source>Не удалось включить напоминания в планировщике systemd.</source>
        <translation>Reminders could not be switched on in the systemd scheduler.</translation>
    </message>
    <message>
        <source>План не сохранён: не могу записать файл «%s».</source>
        <translation>The plan was not saved: the file “%s” cannot be written.</translation>
    </message>
    <message>
        <source>План хранится в файле «%s».</source>
        <translation>The plan is kept in the file “%s”.</translation>
    </message>
    <message>
        <source> Повреждённый файл сохранён как «%s».</source>
        <translation> The damaged file was kept as “%s”.</translation>
    </message>
    <message>
        <source>сегодня ПДА %d с, %d мин, тренировка %d из %d</source>
        <translation>today %d s cycles for %d min, session %d of %d</translation>
    </message>
    <message>
        <source> (цель достигнута)</source>
        <translation> (goal reached)</translation>
    </message>
    <message>
        <source>План: %s</source>
        <translation>Plan: %s</translation>
    </message>
    <message>
        <source>План: файл плана повреждён, откройте «План тренировок»</source>
        <translation>Plan: the plan file is damaged; open Plan → Training Plan…</translation>
    </message>
    <message>
        <source>План тренировок не задан. Задайте его в меню «План» → «План тренировок».</source>
        <translation>No training plan is set. Choose Plan → Training Plan… to set one up.</translation>
    </message>
    <message>
        <source>Открыть тренировку</source>
        <translation>Open Session</translation>
    </message>
    <message>
        <source>Тренировка %d из %d</source>
        <translation>Session %d of %d</translation>
    </message>
    <message>
        <source>Напоминание не показано: на шине сеанса нет службы уведомлений (org.freedesktop.Notifications).</source>
        <translation>No reminder shown: the session bus has no notification service (org.freedesktop.Notifications).</translation>
    </message>
    <message>
        <source>Только проверить план тренировок в папке и, если тренировка не сделана, напомнить о ней; окно не открывается.</source>
        <translation>Only check the training plan in the folder and send a reminder of a session not yet done; no window opens.</translation>
    </message>
    <message>
        <source>Открыть программу с сегодняшней тренировкой плана из папки.</source>
        <translation>Open the program with today&apos;s session of the plan in the folder.</translation>
    </message>
    <message>
        <source>папка</source>
        <translation>folder</translation>
    </message>
    <message>
        <source> ПДА по плану — от %d до %d с.</source>
        <translation>. Planned breath cycle from %d to %d s.</translation>
    </message>
    <message>
        <source>План: дней с тренировкой %d из %d запланированных; </source>
        <translation>Plan: trained on %d of %d planned days; </translation>
    </message>
    <message>
        <source>цель %d с достигнута</source>
        <translation>goal of %d s reached</translation>
    </message>
    <message>
        <source>цель %d с — к %s при темпе последних четырёх недель</source>
        <translation>goal of %d s by %s at the pace of the last four weeks</translation>
    </message>
    <message>
        <source>цель %d с при темпе последних четырёх недель не достигается</source>
        <translation>goal of %d s not reached at the pace of the last four weeks</translation>
    </message>
    <message>
        <source>Мягкий: шаг 1 с за каждую полную тренировку</source>
        <translation>Gentle: 1 s step for each full session</translation>
    </message>
    <message>
        <source>Спокойный: шаг 1 с за три дня тренировок, по будням</source>
        <translation>Calm: 1 s step every three training days, on weekdays</translation>
    </message>
    <message>
        <source>Два раза в день: утром и вечером по 15 мин</source>
        <translation>Twice a day: 15 min in the morning and evening</translation>
    </message>
    <message>
        <source>Интервальный: с тренажером и без по очереди</source>
        <translation>Interval: with and without the trainer in turn</translation>
    </message>
    <message>
        <source>Пора тренироваться: ПДА %d с, %d мин</source>
        <translation>Time to train: %d s breath cycles for %d min</translation>
    </message>
    <message>
        <source>План ещё не сохранён; он будет храниться в файле «%s».</source>
        <translation>The plan is not saved yet; it will be kept in the file “%s”.</translation>
    </message>
    <message>
        <source>сегодня всё сделано; следующая: ПДА %d с, %d мин</source>
        <translation>all done today; next: %d s cycles for %d min</translation>
    </message>
    <message>
        <source>сегодня отдых; следующая: ПДА %d с, %d мин</source>
        <translation>rest day; next: %d s cycles for %d min</translation>
    </message>
    <message>
        <source>Шкала ДА</source>
        <comment>menu</comment>
        <translation>Cycle Scale</translation>
    </message>
    <message>
        <source>Вдох</source>
        <comment>menu</comment>
        <translation>Inhale…</translation>
    </message>
    <message>
        <source>Выдох</source>
        <comment>menu</comment>
        <translation>Exhale…</translation>
    </message>
    <message>
        <source>Удалить</source>
        <comment>menu</comment>
        <translation>Delete User…</translation>
    </message>
    <message>
        <source>?</source>
        <comment>menu</comment>
        <translation>Help</translation>
    </message>
    <message>
        <source>План тренировок</source>
        <comment>menu</comment>
        <translation>Training Plan…</translation>
    </message>
    <message>
        <source>Тренировка на сегодня</source>
        <comment>menu</comment>
        <translation>Today&apos;s Session</translation>
    </message>
    <message>
        <source>Стоп</source>
        <comment>state</comment>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Пауза</source>
        <comment>state</comment>
        <translation>Paused</translation>
    </message>
    <message>
        <source> Непрочитанный файл сохранён как «%s».</source>
        <translation> The file that could not be read was kept as “%s”.</translation>
    </message>
    <message>
        <source>План: файл плана не прочитан, откройте «План тренировок»</source>
        <translation>Plan: the plan file could not be read; open Plan → Training Plan…</translation>
    </message>
    <message>
        <source>Напоминания этого пользователя включены: таймер systemd пользователя установлен.</source>
        <translation>This user&apos;s reminders are on: their systemd user timer is installed.</translation>
    </message>
    <message>
        <source>Напоминания отмечены в плане, но таймер этого пользователя не установлен: отметьте их снова.</source>
        <translation>Reminders are on in the plan, but this user&apos;s timer is not installed: clear the box and check it again.</translation>
    </message>
    <message>
        <source>Напоминания включаются…</source>
        <translation>Switching reminders on…</translation>
    </message>
    <message>
        <source>Напоминания выключаются…</source>
        <translation>Switching reminders off…</translation>
    </message>
    <message>
        <source>Напоминания выключены: таймер удалён, но планировщик systemd не ответил и узнает об этом позже.</source>
        <translation>Reminders are off: the timer was removed, but systemd did not answer and will notice later.</translation>
    </message>
    <message>
        <source>Напоминания нельзя включить: путь к папке пользователя слишком длинный для имени таймера systemd.</source>
        <translation>Reminders cannot be switched on: the path of the user&apos;s folder is too long for a systemd timer name.</translation>
    </message>
    <message>
        <source>Ctrl + O</source>
        <translation>Ctrl + O</translation>
    </message>
</context>
</TS>
