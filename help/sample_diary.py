#!/usr/bin/env python3
"""Writes a made-up diary of daily trainings to stdout, as the program writes
its diary (Windows-1251, CR LF): the pictures of the diary window in the help
page and the README are taken with it. Usage: sample_diary.py DAYS [END_DATE]
with END_DATE as YYYY-MM-DD (today by default)."""
import datetime
import random
import sys

days = int(sys.argv[1])
end = datetime.date.fromisoformat(sys.argv[2]) if len(sys.argv) > 2 else datetime.date.today()
rng = random.Random(7)
out = []


def line(text):
    out.append(text)


pda = 12
for n in range(days):
    day = end - datetime.timedelta(days=days - 1 - n)
    if rng.random() < 0.15:
        continue  # a day off
    start = datetime.datetime.combine(day, datetime.time(7, 0)) + datetime.timedelta(minutes=rng.randrange(0, 90))
    minutes = rng.choice([10, 12, 15, 15, 20])
    line("******************** %s ********************" % day.strftime("%d.%m.%Y"))
    line("%s Начало тренировки" % start.strftime("%H:%M:%S"))
    for detail in ("Заданы параметры:", "ПДА = %d с" % pda, "Вдох = 2.0 с", "Поджатие живота = 2.0 с",
                   "Авто увеличение ПДА выкл.", "Авто пауза выкл.", "Интервальная тренировка: Выкл",
                   "Время тренировки = %d мин" % minutes):
        line("         " + detail)
    t = start
    if rng.random() < 0.3:
        t += datetime.timedelta(minutes=3)
        line("%s Пауза" % t.strftime("%H:%M:%S"))
        t += datetime.timedelta(seconds=40)
        line("%s Продолжение тренировки" % t.strftime("%H:%M:%S"))
    if rng.random() < 0.35 and pda < 60:
        pda += 1
        t += datetime.timedelta(minutes=5)
        line("%s Корректировка ПДА" % t.strftime("%H:%M:%S"))
        line("         ПДА = %d" % pda)
    actual = minutes * 60 + rng.randrange(0, pda)
    finish = start + datetime.timedelta(seconds=actual + 40)
    line("%s Окончание тренировки" % finish.strftime("%H:%M:%S"))
    line("         Фактическое время тренировки %02d:%02d:%02d" % (actual // 3600, actual // 60 % 60, actual % 60))
    line("*" * 52)

sys.stdout.buffer.write("".join(l + "\r\n" for l in out).encode("cp1251"))
