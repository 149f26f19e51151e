#!/usr/bin/env python3
"""Draws the text forms of the declaration: td1.txt/td2.txt (Russian main and additional
sheet), md2.txt/md3.txt (Ukrainian), and the field maps main.map.txt/additional.map.txt.

The four drawings share one grid, so one map serves each sheet kind. A field is drawn as a
run of '@' (or '#' where two fields touch) as wide as its source; the map lists the source
of every run in reading order. Markers in braces are printer commands (see README.md).
Run it again after changing a layout: python3 draw_forms.py
"""
import re

WIDTH = 136  # the frame's outer width in condensed characters

FIELD = re.compile(r"\{([A-Za-z0-9+_]+):(\d+)\}")


class Sheet:
    def __init__(self, lang):
        self.lang = lang
        self.lines = []  # drawn lines
        self.fields = []  # (sublist, source) in reading order
        self.sublist = 1

    def raw(self, text):
        drawn, fields = self.render(text, 4 * WIDTH)
        self.lines.append(drawn.rstrip() if fields else text)
        self.fields.extend(fields)

    def band(self, boxes):
        """boxes: list of (inner width, [line texts with {source:width} fields])."""
        height = max(len(b[1]) for b in boxes)
        rows = []
        for r in range(height):
            parts = []
            for width, lines in boxes:
                text = lines[r] if r < len(lines) else ""
                parts.append(self.render(text, width))
            rows.append(parts)
        # reading order: row by row, box by box
        for parts in rows:
            line = "│"
            for text, fields in parts:
                line += text + "│"
                self.fields.extend(fields)
            self.lines.append(line)

    def render(self, text, width):
        out, fields, last = "", [], None
        pos = 0
        for m in FIELD.finditer(text):
            out += text[pos:m.start()]
            source, w = m.group(1), int(m.group(2))
            ch = "#" if last == len(out) and out.endswith("@") else "@"
            out += ch * w
            last = len(out)
            fields.append((self.sublist, f"{source}:{w}"))
            pos = m.end()
        out += text[pos:]
        if len(out) > width:
            raise SystemExit(f"too wide ({len(out)} > {width}): {text}")
        return out.ljust(width), fields

    def rule(self, widths_above, widths_below, first=False, last=False):
        """A horizontal frame line between two bands of box widths."""
        def joints(widths):
            at, s = 0, set()
            for w in widths[:-1]:
                at += w + 1
                s.add(at)
            return s
        up = joints(widths_above) if widths_above else set()
        down = joints(widths_below) if widths_below else set()
        total = WIDTH - 1
        line = ""
        for x in range(total + 1):
            if x == 0:
                line += "┌" if first else ("└" if last else "├")
            elif x == total:
                line += "┐" if first else ("┘" if last else "┤")
            elif x in up and x in down:
                line += "┼"
            elif x in up:
                line += "┴"
            elif x in down:
                line += "┬"
            else:
                line += "─"
        self.lines.append(line)


def fit(widths):
    """The last box takes what is left of the frame."""
    used = sum(widths) + len(widths) + 1
    return widths + [WIDTH - used - 1]


def texts(lang):
    ru = lang == "ru"
    return lambda r, u: r if ru else u


def goods_boxes(t, slot_code=True):
    left = [t("31 Грузовые места и описание товаров", "31 Вантажнi мiсця та опис товарiв")]
    left += [f"{{G{24 + 40 * i}:40}}" for i in range(7)]
    left += ["{G304:30}", "{G1073:5}{G334:6}", "{weight:32}", "{G1064:9} {H2149:8}"]
    right = [
        t("32 Товар N ", "32 Товар N ") + "{G974:2}",
        t("33 Код товара ", "33 Код товару ") + "{G0:2}{G3:2}{G6:2}{G9:3}",
        t("34 Код страны происх. ", "34 Код краiни походж. ") + "{G360:3}",
        t("35 Вес брутто (кг) ", "35 Вага брутто (кг) ") + "{G384:10}",
        t("36 Преференция ", "36 Преференцiя ") + "{G394:2} {G396:2}",
        "37 " + t("Процедура ", "Процедура ") + "{box37}",
        t("38 Вес нетто (кг) ", "38 Вага нетто (кг) ") + "{G398:10}",
        t("39 Квота ", "39 Квота ") + "{G408:7}",
        t("40 Общая декл./предш. документ ", "40 Загальна декл./попер. документ ") + "{G415:18}",
        t("41 Дополнительные единицы ", "41 Додатковi одиницi ") + "{box41:7}",
        t("42 Фактурная стоимость ", "42 Фактурна вартiсть ") + "{G809:12}",
        t("45 Таможенная стоимость ", "45 Митна вартiсть ") + "{G949:12}",
        t("46 Статистическая стоимость ", "46 Статистична вартiсть ") + "{G961:12}",
        "   {G1078:8} {G1086:8}",
    ]
    return left, right


def box44_47(t):
    docs = [t("44 Дополнительная информация/представленные документы",
              "44 Додаткова iнформацiя/поданi документи")]
    for i in range(6):
        o = 433 + 44 * i
        docs.append(f"{{G{o}:3}} {{G{o + 3}:33}} {{G{o + 36}:8}}")
    pay = [t("47 Исчисление платежей", "47 Обчислення платежiв"),
           t("Вид  Основа начисл.  Ставка    Сумма        Вал СП",
             "Вид  Основа нарах.   Ставка    Сума         Вал СП")]
    for j in range(3):
        o = 821 + 42 * j
        pay.append(f"{{G{o}:4}} {{G{o + 4}:12}}  {{G{o + 16}:9}} {{G{o + 25}:12}} "
                   f"{{G{o + 37}:3}} {{G{o + 40}:2}}")
    pay.append("{G1046:3}  {G1049:12} {G1061:3}")
    return docs, pay


def main_sheet(lang):
    t = texts(lang)
    s = Sheet(lang)
    if lang == "ru":
        s.raw("{LS}{SI}")
        s.raw("{E}" + " " * 40 + "ГРУЗОВАЯ ТАМОЖЕННАЯ ДЕКЛАРАЦИЯ     ТД1{CR}" + " " * 40 +
              "ГРУЗОВАЯ ТАМОЖЕННАЯ ДЕКЛАРАЦИЯ     ТД1{F}")
    else:
        s.raw("{LS}{SI}{E}" + " " * 100 + "форма МД-2{F}")
        s.raw("{E}" + " " * 40 + "УНIФIКОВАНИЙ АДМIНIСТРАТИВНИЙ ДОКУМЕНТ{CR}" + " " * 40 +
              "УНIФIКОВАНИЙ АДМIНIСТРАТИВНИЙ ДОКУМЕНТ{F}")
    s.raw("{LS}")
    w1 = fit([46, 16, 16])
    s.rule(None, w1, first=True)
    s.band([
        (46, [t("2 Отправитель/экспортер  N ", "2 Вiдправник/експортер  N ") + "{H11:8}",
              "{H19:33}", "{H52:33}", "{H85:33}", "{H118:33}",
              t("Рег N ", "Реєстр N ") + "{H151:16} {H167:8}"]),
        (16, [t("1 ТИП ДЕКЛ.", "1 ТИП ДЕКЛ."), "{H2:3} {H5:1} {H6:3}", "",
              t("3 Лист  Листов", "3 Аркуш Аркушiв"), "   {sheet:2}    {sheets:2}"]),
        (16, [t("4 Специф.", "4 Специф."), "  {H363:3}", t("5 Всего тов.", "5 Всього тов."),
              "  {H374:3}", t("6 Кол-во мест", "6 Кiльк. мiсць"), "  {H377:6}"]),
        (w1[3], [t("7 Справочный номер", "7 Довiдковий номер"), "  {H367:7}"]),
    ])
    w2 = fit([46])
    s.rule(w1, w2)
    s.band([
        (46, [t("8 Получатель/импортер  N ", "8 Одержувач/iмпортер  N ") + "{H175:8}",
              "{H183:33}", "{H216:33}", "{H249:33}", "{H282:33}",
              t("Рег N ", "Реєстр N ") + "{H315:16} {H331:8}"]),
        (w2[1], [t("9 Лицо, ответственное за финансовое урегулирование  ОКПО N ",
                   "9 Особа, вiдповiдальна за фiнансове врегулювання  ЗКПО N ") + "{H383:8}",
                 "{H391:35}", "{H426:35}",
                 "{H461:1}/с {H462:20}  " + t("МФО ", "МФО ") + "{H482:9}"]),
    ])
    w3 = fit([22, 16, 25])
    s.rule(w2, w3)
    s.band([
        (22, [t("10 Страна 1-го назн.", "10 Краiна 1-го призн."), "   {H495:3}"]),
        (16, [t("11 Торг. страна", "11 Торг. краiна"), "   {H498:3}"]),
        (25, [t("12 Таможенная стоимость", "12 Митна вартiсть"), "  {H1051:12}"]),
        (w3[3], [t("14 Декларант  N ", "14 Декларант  N ") + "{H517:8}  {H615:8}",
                 "{H525:30}", "{H555:30}",
                 t("Счет ", "Рахунок ") + "{H585:17} " + t("от ", "вiд ") + "{H602:8}"]),
    ])
    w4 = fit([40, 40])
    s.rule(w3, w4)
    s.band([
        (40, [t("15 Страна отправления", "15 Краiна вiдправлення"), "{H623:3} {H626:16}"]),
        (40, [t("16 Страна происхождения", "16 Краiна походження"), "    {H645:16}"]),
        (w4[2], [t("17 Страна назначения", "17 Краiна призначення"), "{H664:3} {H667:16}"]),
    ])
    w5 = fit([40, 10])
    s.rule(w4, w5)
    s.band([
        (40, [t("18 Транспорт при отправлении", "18 Транспорт при вiдправленнi"),
              "{H686:25} {H711:3}"]),
        (10, [t("19 Конт.", "19 Конт."), "   {H742:1}"]),
        (w5[2], [t("20 Условия поставки", "20 Умови поставки"),
                 "{H743:2} ({H745:3}) {H748:12} {H760:8} {H768:2}"]),
    ])
    w6 = fit([40, 40, 22])
    s.rule(w5, w6)
    s.band([
        (40, [t("21 Активное трансп. средство на границе", "21 Активний трансп. засiб на кордонi"),
              "{H714:25} {H739:3}"]),
        (40, [t("22 Валюта и общая фактурная стоимость", "22 Валюта i загальна фактурна вартiсть"),
              "{H770:3} {H822:12}"]),
        (22, [t("23 Курс валюты", "23 Курс валюти"), "  {H776:8}"]),
        (w6[3], [t("24 Характер сделки", "24 Характер угоди"), "  {H887:2}"]),
    ])
    w7 = fit([20, 20, 34])
    s.rule(w6, w7)
    s.band([
        (20, [t("25 Вид тр. на гр.", "25 Вид тр. на кор."), "  {H890:2}"]),
        (20, [t("26 Вид тр. внутр.", "26 Вид тр. всередин."), "  {H892:2}"]),
        (34, [t("28 Финансовые и банковские данные", "28 Фiнансовi i банкiвськi данi"),
              "{H907:30}", "{H937:30}", "{H967:30}"]),
        (w7[3], [t("29 Таможня на границе", "29 Митниця на кордонi"), "{H997:5} {H1002:17}"]),
    ])
    left, right = goods_boxes(t)
    w8 = fit([64])
    s.rule(w7, w8)
    right[5] = right[5].replace("{box37}", "{H1026:2} {H1028:2} {H1030:2}")
    s.band([(64, left), (w8[1], right)])
    docs, pay = box44_47(t)
    s.rule(w8, w8)
    s.band([(64, docs), (w8[1], pay)])
    w10 = fit([90])
    s.rule(w8, w10)
    s.band([
        (90, [t("47а Таможенные процедуры", "47а Митнi процедури"),
              "{H1082:2} {H1084:12}  {H1096:9} {H1105:12} {H1117:3} {H1120:2}",
              "{H2157:2} {H2159:12} {H2197:15} {H2180:12} {H2192:3} {H2195:2}"]),
        (w10[1], [t("48 Отсрочка платежей ", "48 Вiдстрочка платежiв ") + "{H1562:10}",
                  t("49 Склад ", "49 Склад ") + "{H1581:17}"]),
    ])
    w11 = fit([])
    s.rule(w10, w11)
    rows = [t("B Подробности подсчета", "B Подробицi пiдрахунку")]
    for k in range(4):
        o = 1122 + 110 * k
        rows.append(f"{{H{o}:5}} {{H{o + 5}:12}} {{H{o + 17}:3}} {{H{o + 20}:35}} {{H{o + 55}:55}}")
    s.band([(w11[0], rows)])
    w12 = fit([32, 33, 26])
    s.rule(w11, w12)
    c = [t("C Таможенные документы", "C Митнi документи")]
    for k in range(4):
        o = 1684 + 25 * k
        c.append(f"{{H{o}:5}} {{H{o + 5}:12}} {{H{o + 17}:8}}")
    s.band([
        (32, c),
        (33, [t("50 Принципал", "50 Принципал"), "{H1598:31}", "{H1629:31}"]),
        (26, [t("53 Таможня назначения", "53 Митниця призначення"), "{H1660:24}"]),
        (w12[3], ["A", "{H2016:24}", "{H2041:24}", "{H2066:24}"]),
    ])
    w13 = fit([])
    s.rule(w12, w13)
    s.band([(w13[0], [t("54 Место и дата", "54 Мiсце i дата") + "  {H1898:18}  {H2008:8}",
                      "{H1916:26}", "{H1943:26}", "{H1970:26}"])])
    s.rule(w13, None, last=True)
    s.raw(t("Декларация N ", "Декларацiя N ") + "{H1997:11}" + " " * 60 + "CRC {crc:10}")
    s.raw("{FF}")
    return s


def additional_sheet(lang):
    t = texts(lang)
    s = Sheet(lang)
    if lang == "ru":
        s.raw("{LS}{SI}")
        s.raw("{E}" + " " * 40 + "ДОБАВОЧНЫЙ ЛИСТ                    ТД2{CR}" + " " * 40 +
              "ДОБАВОЧНЫЙ ЛИСТ                    ТД2{F}")
    else:
        s.raw("{LS}{SI}{E}" + " " * 90 + "          форма МД-3{F}")
        s.raw("{E}" + " " * 40 + "УНIФIКОВАНИЙ АДМIНIСТРАТИВНИЙ ДОКУМЕНТ{CR}" + " " * 40 +
              "УНIФIКОВАНИЙ АДМIНIСТРАТИВНИЙ ДОКУМЕНТ{F}")
    w1 = fit([46, 34, 16])
    s.rule(None, w1, first=True)
    s.sublist = 0
    party = [t("2/8 Отправитель/получатель  N ", "2/8 Вiдправник/одержувач  N ") + "{party0:8}",
             "{party1:33}", "{party2:33}"]
    box1 = [t("1 ТИП ДЕКЛ.", "1 ТИП ДЕКЛ."), "{H2:3} {H5:1} {H6:3}",
            t("Рег N ", "Реєстр N ") + "{H339:16}"]
    sheet_box = [t("3 Доб. лист", "3 Дод. аркуш"), "   {sheet:2}    {sheets:2}"]
    duty = [t("Пошлина", "Мито"), "  {duty:2}", t("от ", "вiд ") + "{H355:8}"]
    # box 3 is placed by the first slot's list, the rest belongs to every additional sheet
    rows = []
    boxes = [(46, party), (34, box1), (16, sheet_box), (w1[3], duty)]
    height = max(len(b[1]) for b in boxes)
    for r in range(height):
        line = "│"
        for i, (width, lines) in enumerate(boxes):
            s.sublist = 1 if i == 2 else 0
            text, fields = s.render(lines[r] if r < len(lines) else "", width)
            line += text + "│"
            s.fields.extend(fields)
        rows.append(line)
    s.lines.extend(rows)
    above = w1
    for slot in range(3):
        s.sublist = slot + 1
        left, right = goods_boxes(t)
        right[5] = right[5].replace("{box37}", "{H1026:6}")
        w = fit([64])
        s.rule(above, w)
        s.band([(64, left), (w[1], right)])
        docs, pay = box44_47(t)
        s.rule(w, w)
        s.band([(64, docs), (w[1], pay)])
        above = w
    w = fit([])
    s.rule(above, w)
    s.sublist = 4
    line = t("Итого по листу: ", "Разом по аркушу: ")
    for k, name in enumerate(t(["пошлина", "акциз", "НДС"], ["мито", "акциз", "ПДВ"])):
        line += f"{name} {{total{k + 1}:12}} {{currency:3}}   "
    s.band([(w[0], [line])])
    s.rule(w, None, last=True)
    s.raw("{FF}")
    return s


def write(sheet, drawing, map_name):
    with open(drawing, "w", encoding="utf-8") as f:
        f.write("\n".join(sheet.lines) + "\n")
    if map_name:
        with open(map_name, "w", encoding="utf-8") as f:
            f.write("# The sources of the fields of the drawings, in reading order:\n"
                    "# sublist | source:width (H header offset, G goods item offset, or a\n"
                    "# derived text). Written by draw_forms.py.\n")
            for sub, source in sheet.fields:
                # the currency label after each total is a list of its own
                if source.startswith("currency"):
                    sub = 6
                f.write(f"{sub} | {source}\n")


def same_fields(a, b):
    if a.fields != b.fields:
        raise SystemExit("the Russian and Ukrainian drawings place different fields")


ru_main, ua_main = main_sheet("ru"), main_sheet("ua")
ru_add, ua_add = additional_sheet("ru"), additional_sheet("ua")
same_fields(ru_main, ua_main)
same_fields(ru_add, ua_add)
write(ru_main, "td1.txt", "main.map.txt")
write(ua_main, "md2.txt", None)
write(ru_add, "td2.txt", "additional.map.txt")
write(ua_add, "md3.txt", None)
