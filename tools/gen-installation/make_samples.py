#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the bundled sample installation samples/msts/ byte for byte.

The sample is small and written by hand; this script only holds its text and
stores every file the way the simulator does (UTF-16LE with a byte-order mark,
CR LF line ends), except the files that are deliberately stored otherwise or
broken (see samples/msts/README.md). Run it from anywhere:

    python3 tools/gen-installation/make_samples.py [--out DIR]

It deletes nothing: it writes every file of the sample over whatever is there.
"""

import argparse
import os
import sys

HEADERS = {
    "act": "SIMISA@@@@@@@@@@JINX0a0t______",
    "srv": "SIMISA@@@@@@@@@@JINX0v0t______",
    "trf": "SIMISA@@@@@@@@@@JINX0f0t______",
    "pat": "SIMISA@@@@@@@@@@JINX0P0t______",
    "con": "SIMISA@@@@@@@@@@JINX0D0t______",
    "eng": "SIMISA@@@@@@@@@@JINX0D0t______",
    "wag": "SIMISA@@@@@@@@@@JINX0D0t______",
    "trk": "SIMISA@@@@@@@@@@JINX0r1t______",
    "tdb": "SIMISA@@@@@@@@@@JINX0T0t______",
    "tit": "SIMISA@@@@@@@@@@JINX0T0t______",
    "sd": "SIMISA@@@@@@@@@@JINX0t1t______",
    "sms": "SIMISA@@@@@@@@@@JINX0x1t______",
    "cvf": "SIMISA@@@@@@@@@@JINX0h0t______",
    "s": "SIMISA@@@@@@@@@@JINX0s1t______",
}

FILES = {}  # relative path -> bytes


def tabify(text):
    """Source texts are indented with four blanks; MSTS indents with tabs."""
    out = []
    for line in text.strip("\n").split("\n"):
        stripped = line.lstrip(" ")
        depth = (len(line) - len(stripped)) // 4
        out.append("\t" * depth + stripped.rstrip())
    return out


def simisa(path, body, enc="utf-16le", header=None, raw_header=False):
    """One SIMISA text file: header line, empty line, body, CR LF line ends."""
    ext = path.rsplit(".", 1)[-1].lower()
    lines = []
    if not raw_header:
        lines = [header or HEADERS[ext], ""]
    lines += tabify(body)
    text = "\r\n".join(lines) + "\r\n"
    store(path, text, enc)


def store(path, text, enc):
    if enc == "utf-16le":
        data = b"\xff\xfe" + text.encode("utf-16-le")
    elif enc == "utf-16be":
        data = b"\xfe\xff" + text.encode("utf-16-be")
    elif enc == "utf-8-bom":
        data = b"\xef\xbb\xbf" + text.encode("utf-8")
    elif enc == "utf-8":
        data = text.encode("utf-8")
    elif enc == "cp1251":
        data = text.encode("cp1251")
    else:
        raise ValueError(enc)
    assert path not in FILES, path
    FILES[path] = data


def binary(path, data):
    assert path not in FILES, path
    FILES[path] = data


def save_bytes(seed, size):
    """Placeholder saved-game bytes: deterministic noise behind a small tag."""
    out = bytearray(b"VELNOR SAMPLE SAVE\x00")
    x = seed & 0xFFFFFFFF
    while len(out) < size:
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        out.append((x >> 16) & 0xFF)
    return bytes(out)


# ---------------------------------------------------------------------------
# Routes

def route_trk(folder, rid, name, descr, units, start, extra=""):
    simisa(f"ROUTES/{folder}/{rid}.trk", f"""
Tr_RouteFile (
    RouteID ( {rid} )
    Name ( "{name}" )
    Description ( {descr} )
    Graphic ( {rid}.ace )
    LoadingScreen ( load.ace )
    FileName ( {rid} )
    Electrified ( 0000000{1 if units == 'km' else 0} )
    Mountains ( 00000000 )
    OverheadWireHeight ( 6.2 )
    PassengerRuleSet ( 0 )
    FreightRuleSet ( 0 )
    SignalSet ( 0 )
    GantrySet ( 0 )
    TrackGauge ( {1 if units == 'km' else 0} )
    Era ( {1978 if units == 'km' else 1936} )
    SpeedLimit ( {'33.3333' if units == 'km' else '26.8224'} )
    Environment (
        SpringClear ( sun.env )
        SpringRain ( rain.env )
        SpringSnow ( snow.env )
        SummerClear ( sun.env )
        SummerRain ( rain.env )
        SummerSnow ( snow.env )
        AutumnClear ( sun.env )
        AutumnRain ( rain.env )
        AutumnSnow ( snow.env )
        WinterClear ( sun.env )
        WinterRain ( rain.env )
        WinterSnow ( snow.env )
    )
    TerrainErrorScale ( 1 )
    RouteStart ( {start} )
    {'MilepostUnitsKilometers ( )' if units == 'km' else 'MilepostUnitsMiles ( )'}
    MaxLineVoltage ( {25000 if units == 'km' else 0} )
    DefaultCrossingSMS ( crossing.sms )
    DefaultSignalSMS ( signal.sms )
{extra})
""")


def item_platform(i, other, name, station, flags, sdata, rdata):
    return f"""
    PlatformItem (
        TrItemId ( {i} )
        TrItemSData ( {sdata} 00000002 )
        TrItemRData ( {rdata} )
        PlatformTrItemData ( {flags} {other} )
        PlatformName ( {name} )
        Station ( {station} )
        PlatformMinWaitingTime ( 30 )
        PlatformNumPassengersWaiting ( 12 )
    )"""


def item_siding(i, other, name, flags, sdata, rdata):
    return f"""
    SidingItem (
        TrItemId ( {i} )
        TrItemSData ( {sdata} 00000002 )
        TrItemRData ( {rdata} )
        SidingTrItemData ( {flags} {other} )
        SidingName ( {name} )
    )"""


def item_other(i, kind, sdata, rdata, extra):
    return f"""
    {kind} (
        TrItemId ( {i} )
        TrItemSData ( {sdata} 00000002 )
        TrItemRData ( {rdata} ){extra}
    )"""


def route_items(folder, rid, serial, items, tx, tz):
    """The .tit with every item and the .tdb with a small node graph."""
    body = "".join(items)
    simisa(f"ROUTES/{folder}/{rid}.tit",
           f"TrItemTable ( {len(items)}" + body.replace("\n    ", "\n    ") + "\n)")
    simisa(f"ROUTES/{folder}/{rid}.tdb", f"""
TrackDB (
    Serial ( {serial} )
    TrackNodes ( 3
        TrackNode ( 1
            TrEndNode ( 0 )
            UiD ( {tx} {tz} 12 0 {tx} {tz} 210.5 118.2 -640.1 0 1.5708 0 )
            TrPins ( 1 0
                TrPin ( 2 1 )
            )
        )
        TrackNode ( 2
            TrVectorNode (
                TrVectorSections ( 2 1 6 {tx} {tz} 12 0 1 00 {tx} {tz} 210.5 118.2 -640.1 0 1.5708 0 1 6 {tx} {tz+1} 13 0 1 00 {tx} {tz+1} 210.5 118.4 -120.0 0 1.5708 0 )
                TrItemRefs ( {len(items)}
{chr(10).join(f'                    TrItemRef ( {n} )' for n in range(len(items)))}
                )
            )
            TrPins ( 1 1
                TrPin ( 1 1 )
                TrPin ( 3 1 )
            )
        )
        TrackNode ( 3
            TrEndNode ( 0 )
            UiD ( {tx} {tz+2} 14 0 {tx} {tz+2} 210.5 119.0 402.7 0 1.5708 0 )
            TrPins ( 1 0
                TrPin ( 2 0 )
            )
        )
    )
    TrItemTable ( {len(items)}{body.replace(chr(10), chr(10) + '    ')}
    )
)
""")


def route_lesnaya():
    f, r = "LESNAYA", "lesnaya"
    route_trk(f, r, "Лесная линия",
              '"Однопутная электрифицированная линия Берёзово — Кедровый Лог.\\n"+\n'
              '        "Длина 42 км, четыре раздельных пункта, нефтебаза и лесосклад у Сосновки."',
              "km", "-6120 14880 210.5 -640.1")
    rd = lambda n: f"{100 + n * 7.5:.3f} 118.2 {-600 + n * 20.25:.3f} -6120 14880"
    sd = lambda n: f"{n * 812.4:.2f}"
    items = [
        item_other(0, "SignalItem", sd(0), rd(0), "\n        TrSignalType ( 00000000 0 1.5708 ab_3 )"),
        item_other(1, "SpeedPostItem", sd(1), rd(1), "\n        SpeedpostTrItemData ( 2 00000001 22.2222 )"),
        item_other(2, "LevelCrItem", sd(2), rd(2), ""),
        item_platform(10, 11, '"Берёзово, 1 путь"', '"Берёзово"', "00000001", sd(10), rd(10)),
        item_platform(11, 10, '"Берёзово, 1 путь"', '"Берёзово"', "ffff0000", sd(11), rd(11)),
        item_platform(12, 13, '"Сосновка, платформа 1"', '"Сосновка"', "00000001", sd(12), rd(12)),
        item_platform(13, 12, '"Сосновка, платформа 1"', '"Сосновка"', "ffff0000", sd(13), rd(13)),
        item_platform(14, 15, '"Ольховая"', '"Ольховая"', "00000001", sd(14), rd(14)),
        item_platform(15, 14, '"Ольховая"', '"Ольховая"', "ffff0000", sd(15), rd(15)),
        item_platform(16, 17, '"Кедровый Лог, 2 путь"', '"Кедровый Лог"', "00000001", sd(16), rd(16)),
        item_platform(17, 16, '"Кедровый Лог, 2 путь"', '"Кедровый Лог"', "ffff0000", sd(17), rd(17)),
        item_siding(40, 41, '"Нефтебаза"', "00000000", sd(40), rd(40)),
        item_siding(41, 40, '"Нефтебаза"', "ffff0000", sd(41), rd(41)),
        item_siding(42, 43, '"Лесосклад"', "00000000", sd(42), rd(42)),
        item_siding(43, 42, '"Лесосклад"', "ffff0000", sd(43), rd(43)),
        item_siding(44, 45, "'ПЧ-12'", "00000000", sd(44), rd(44)),
        item_siding(45, 44, "'ПЧ-12'", "ffff0000", sd(45), rd(45)),
    ]
    route_items(f, r, 17, items, -6120, 14880)


def route_harbour():
    f, r = "Harbour Branch", "harbour"
    route_trk(f, r, "Harbour Branch",
              '"Kelham Junction to Harbour Quay, a steam-age goods branch.\\n"+\n'
              '        "Six miles, one passing loop at Saltmarsh, coal staithes and a fish dock."',
              "mi", "-11002 14230 -310.0 88.5")
    rd = lambda n: f"{-300 + n * 5.5:.3f} 12.7 {80 + n * 11.5:.3f} -11002 14230"
    sd = lambda n: f"{n * 402.3:.2f}"
    items = [
        item_other(0, "SignalItem", sd(0), rd(0), "\n        TrSignalType ( 00000000 1 3.1416 lq_home )"),
        item_other(1, "SignalItem", sd(1), rd(1), "\n        TrSignalType ( 00000000 0 0 lq_dist )"),
        item_platform(20, 21, '"Kelham Junction Bay"', '"Kelham Junction"', "00000001", sd(20), rd(20)),
        item_platform(21, 20, '"Kelham Junction Bay"', '"Kelham Junction"', "ffff0000", sd(21), rd(21)),
        item_platform(22, 23, "'Saltmarsh'", '"Saltmarsh Halt"', "00000001", sd(22), rd(22)),
        item_platform(23, 22, "'Saltmarsh'", '"Saltmarsh Halt"', "ffff0000", sd(23), rd(23)),
        item_platform(24, 25, '"Harbour Quay"', '"Harbour Quay"', "00000001", sd(24), rd(24)),
        item_platform(25, 24, '"Harbour Quay"', '"Harbour Quay"', "ffff0000", sd(25), rd(25)),
        item_siding(50, 51, '"Coal Staithes"', "00000000", sd(50), rd(50)),
        item_siding(51, 50, '"Coal Staithes"', "ffff0000", sd(51), rd(51)),
        item_siding(52, 53, '"Fish Dock"', "00000000", sd(52), rd(52)),
        item_siding(53, 52, '"Fish Dock"', "ffff0000", sd(53), rd(53)),
    ]
    route_items(f, r, 4, items, -11002, 14230)


def route_tutorial():
    f, r = "TUTORIAL ROUTE", "tutorial"
    route_trk(f, r, "Tutorial Route",
              '"A short loop for learning to drive."', "mi", "-5000 15000 0 0")
    rd = lambda n: f"{n * 3.0:.3f} 1.0 {n * 9.0:.3f} -5000 15000"
    items = [
        item_platform(1, 2, '"Tutorial Platform"', '"Tutorial Town"', "00000001", "100.00", rd(1)),
        item_platform(2, 1, '"Tutorial Platform"', '"Tutorial Town"', "ffff0000", "160.00", rd(2)),
    ]
    route_items(f, r, 1, items, -5000, 15000)


# ---------------------------------------------------------------------------
# Paths

def path(route, name, title, start, end, tile, enc="utf-16le", n=4):
    nodes = "\n".join(
        f"        TrPathNode ( 00000000 {i + 1 if i + 1 < n else 4294967295} 4294967295 {i} )"
        for i in range(n))
    pdps = "\n".join(
        f"    TrackPDP ( {tile} {120.5 + i * 310.25:.3f} 118.200 {-610.0 + i * 95.5:.3f} {1 if i in (0, n - 1) else 2} 0 )"
        for i in range(n))
    simisa(f"ROUTES/{route}/PATHS/{name}.pat", f"""
Serial ( 1 )
TrackPDPs (
{pdps}
)
TrackPath (
    TrPathName ( "{name}" )
    TrPathFlags ( 00000000 )
    Name ( "{title}" )
    TrPathStart ( {start} )
    TrPathEnd ( {end} )
    TrPathNodes ( {n}
{nodes}
    )
)
""", enc=enc)


def paths():
    L, H = "LESNAYA", "Harbour Branch"
    path(L, "les_ber_ked", "Берёзово — Кедровый Лог", '"Берёзово"', '"Кедровый Лог"', "-6120 14880", n=6)
    path(L, "les_ked_ber", "Кедровый Лог — Берёзово", '"Кедровый Лог"', '"Берёзово"', "-6120 14880", n=6)
    # Stored in the 8-bit Cyrillic code page, as older editors wrote it.
    path(L, "les_ol_sosn", "Ольховая — Сосновка", '"Ольховая"', '"Сосновка"', "-6120 14881", enc="cp1251")
    path(L, "les_sosn_yard", "Сосновка — лесосклад", '"Сосновка"', '"Лесосклад"', "-6120 14881", n=3)
    path(H, "hb_kelham_quay", "Kelham Junction to Harbour Quay", '"Kelham Junction"', '"Harbour Quay"', "-11002 14230", n=5)
    path(H, "hb_quay_kelham", "Harbour Quay to Kelham Junction", '"Harbour Quay"', '"Kelham Junction"', "-11002 14230", n=5)
    path(H, "hb_staithes", "Kelham Junction to the coal staithes", "Kelham", "Staithes", "-11002 14231", n=3)
    path("TUTORIAL ROUTE", "tutorial_loop", "Round the loop", '"Tutorial Town"', '"Tutorial Town"', "-5000 15000")


# ---------------------------------------------------------------------------
# Services and traffic

def service(route, name, title, consist, pathid, stops=(), enc="utf-16le"):
    tt = "".join(f"""
        Efficiency ( 0.9 )
        SkipCount ( 0 )
        DistanceDownPath ( {d} )
        PlatformStartID ( {p} )""" for d, p in stops)
    simisa(f"ROUTES/{route}/SERVICES/{name}.srv", f"""
Service_Definition (
    Serial ( 1 )
    Name ( "{title}" )
    Train_Config ( {consist} )
    PathID ( {pathid} )
    MaxWheelAcceleration ( 0.5 )
    Efficiency ( 0.9 )
    TimeTable (
        StartingSpeed ( 0 )
        EndingSpeed ( 0 )
        StartInWorld ( 0 )
        EndInWorld ( 0 ){tt}
    )
)
""", enc=enc)


def stops_text(stops, indent):
    pad = "    " * indent
    out = ""
    for arr, dep, dist, plat in stops:
        out += f"""
{pad}ArrivalTime ( {arr} )
{pad}DepartTime ( {dep} )
{pad}SkipCount ( 0 )
{pad}DistanceDownPath ( {dist} )
{pad}PlatformStartID ( {plat} )"""
    return out


def traffic(route, name, services):
    body = "".join(f"""
    Service_Definition ( {srv} {start}{stops_text(stops, 2)}
    )""" for srv, start, stops in services)
    simisa(f"ROUTES/{route}/TRAFFIC/{name}.trf", f"""
Traffic_Definition ( {name}
    Serial ( 1 ){body}
)
""")


def services():
    L, H = "LESNAYA", "Harbour Branch"
    service(L, "les_pass_morning", "Пригородный 6401", "les_pass_vl80", "les_ber_ked",
            [(120.5, 10), (14210.0, 12), (27980.4, 14), (41820.0, 16)])
    service(L, "les_freight_1", "Наливной 2712", "les_freight_2te10", "les_ked_ber")
    # Saved by an editor that writes UTF-8 with a byte-order mark.
    service(L, "les_freight_2", "Сборный 3405", "les_freight_2te10", "les_ol_sosn", enc="utf-8-bom")
    service(L, "les_shunt", "Маневровый", "les_shunt_su", "les_sosn_yard", [(14210.0, 12)])
    service(L, "les_lost_pass", "Пригородный 6403", "les_missing_stock", "les_lost_path")
    service(L, "les_lost_freight", "Вывозной 9801", "les_no_such_consist", "les_ked_ber")
    service(L, "les_broken_con", "Хозяйственный", "les_broken", "les_ked_ber")
    service(H, "hb_goods", "Harbour pick-up goods", "hb_mixed", "hb_kelham_quay")
    service(H, "hb_coal_1", "Coal empties 1", "hb_coal_train", "hb_staithes")
    service(H, "hb_coal_2", "Coal loaded 2", "HB_Coal_Train", "hb_quay_kelham")
    service(H, "hb_coal_3", "Coal empties 3", '"hb_coal_train"', "hb_staithes")
    service(H, "hb_stopper", "Evening stopper", '"hb_pickup"', "HB_Kelham_Quay",
            [(150.0, 20), (4800.5, 22), (9650.0, 24)])
    service("TUTORIAL ROUTE", "tutorial_srv", "Tutorial train", "tutorial_freight", "tutorial_loop")

    traffic(L, "les_morning", [
        ("les_freight_1", 25500, [(26300, 26400, 27980.4, 15), (27500, 27560, 41820.0, 11)]),
        ("les_freight_2", 26100, [(27100, 27400, 9800.0, 13)]),
    ])
    traffic(L, "les_shunting", [("les_freight_1", 33000, [(33900, 34200, 27980.4, 15)])])
    traffic(H, "hb_coal", [
        ("hb_coal_1", 54000, [(54600, 54660, 4800.5, 23)]),
        ('"hb_coal_2"', 56100, [(56700, 56760, 4800.5, 23), (57300, 57400, 9650.0, 21)]),
        ("hb_coal_3", 58200, []),
    ])
    traffic(H, "hb_quiet", [])
    traffic("TUTORIAL ROUTE", "tutorial_traffic", [])


# ---------------------------------------------------------------------------
# Activities

def header(route_id, name, descr, briefing, start, season, weather, pathid,
           speed, duration, difficulty):
    return f"""
    Tr_Activity_Header (
        RouteID ( {route_id} )
        Name ( {name} )
        Description ( {descr} )
        Briefing ( {briefing} )
        CompleteActivity ( 1 )
        Type ( 0 )
        Mode ( 2 )
        StartTime ( {start} )
        Season ( {season} )
        Weather ( {weather} )
        PathID ( {pathid} )
        StartingSpeed ( {speed} )
        Duration ( {duration} )
        Difficulty ( {difficulty} )
        Animals ( 100 )
        Workers ( 20 )
        FuelWater ( 100 )
        FuelCoal ( 100 )
        FuelDiesel ( 100 )
    )"""


def player(name, start, stops, uid_stops, extra=""):
    srv_items = "".join(f"""
            Efficiency ( 0.95 )
            SkipCount ( 0 )
            DistanceDownPath ( {d} )
            PlatformStartID ( {p} )""" for _, _, d, p in uid_stops)
    return f"""
        Player_Service_Definition ( {name}
            Player_Traffic_Definition ( {start}{stops_text(stops, 4)}{extra}
            )
            UiD ( 0 ){srv_items}
        )"""


def traffic_def(name, services):
    body = "".join(f"""
            Service_Definition ( {srv} {start}
                UiD ( {uid} ){''.join(f'''
                Efficiency ( 0.9 )
                SkipCount ( 0 )
                DistanceDownPath ( {d} )
                PlatformStartID ( {p} )''' for d, p in items)}
            )""" for srv, start, uid, items in services)
    return f"""
        Traffic_Definition ( {name}{body}
        )"""


def activity(route, name, head, file_body):
    simisa(f"ROUTES/{route}/ACTIVITIES/{name}.act", f"""
Tr_Activity (
    Serial ( 1 ){head}
    Tr_Activity_File ({file_body}
    )
)
""")


def uid(consist, wagon):
    return (consist - 32768) * 65536 + wagon + 2147483648


def activities():
    L, H = "LESNAYA", "Harbour Branch"

    # 1. Complete: every referenced file exists.
    stops = [(25200, 25260, 120.5, 10), (26580, 26640, 14210.0, 12),
             (27900, 27960, 27980.4, 14), (29160, 29220, 41820.0, 16)]
    activity(L, "les_complete", header(
        "lesnaya", '"Утренний пригородный"',
        '"Пригородный поезд 6401 Берёзово — Кедровый Лог с электровозом ВЛ80С.\\n"+\n'
        '            "Все файлы сценария на месте."',
        '"Ведите пригородный 6401 по расписанию.\\n\\n"+\n'
        '            "Навстречу пойдут два грузовых поезда; скрещение на Ольховой.\\n"+\n'
        '            "Остановки: Берёзово, Сосновка, Ольховая, Кедровый Лог."',
        "7 0 0", 1, 0, "les_ber_ked", 0, "1 15", 1),
        player("les_pass_morning", 25200, stops, stops) + """
        NextServiceUID ( 3 )
        NextActivityObjectUID ( 32768 )""" + traffic_def("les_morning", [
            ("les_freight_1", 25500, 1, [(27980.4, 15), (41820.0, 11)]),
            ("les_freight_2", 26100, 2, [(9800.0, 13)]),
        ]) + """
        Events (
            EventCategoryAction (
                EventTypeAllStops ( )
                ID ( 1 )
                Activation_Level ( 1 )
                Outcomes (
                    ActivitySuccess ( )
                )
                Name ( "Все остановки" )
            )
        )""")

    # 2. Missing services, paths, consists, rolling stock; a traffic file
    #    that does not exist and a consist and a service that do not parse.
    activity(L, "les_missing", header(
        "lesnaya", '"Потерянный состав"',
        '"Сценарий, у которого недостаёт файлов."',
        '"Найдите, чего не хватает.\\n"+\n            "Проверка покажет недостающие файлы красным."',
        "12 30 0", 2, 2, "les_lost_path", 0, "0 45", 2),
        player("les_lost_pass", 45000, [], []) + """
        NextServiceUID ( 5 )
        NextActivityObjectUID ( 32768 )""" + traffic_def("les_lost", [
            ("les_no_such_service", 45300, 1, []),
            ("les_lost_freight", 45600, 2, []),
            ("les_broken_con", 45900, 3, []),
            ("les_bad_syntax", 46200, 4, []),
        ]))

    # 3. Shunting: the work table with every task kind, static consists.
    oil, yard = uid(32786, 0), uid(32787, 0)
    play = uid(32768, 0)
    shunt_stops = [(34200, 34500, 14210.0, 12)]
    events = f"""
        Events (
            EventCategoryTime (
                EventTypeTime ( )
                ID ( 9 )
                Activation_Level ( 1 )
                Outcomes (
                    DisplayMessage ( "Маневры начинаются через десять минут." )
                )
                Name ( "Напоминание" )
                Time ( 600 )
            )
            EventCategoryAction (
                EventTypeAllStops ( )
                ID ( 1 )
                Activation_Level ( 1 )
                Outcomes (
                    IncActLevel ( 1 )
                )
                Name ( "Прибытие на Сосновку" )
            )
            EventCategoryAction (
                EventTypePickUpPassengers ( )
                ID ( 2 )
                Activation_Level ( 1 )
                Outcomes (
                    DisplayMessage ( "Бригада ПЧ села в вагон.\\n"+
                        "Следуйте на лесосклад." )
                )
                Name ( "Посадка бригады" )
                StationStop ( 0 )
            )
            EventCategoryAction (
                EventTypePickUp ( )
                ID ( 3 )
                Activation_Level ( 2 )
                Outcomes (
                    ActivateEvent ( 4 )
                )
                Name ( "Погрузка леса" )
            )
            EventCategoryLocation (
                EventTypeLocation ( )
                ID ( 10 )
                Activation_Level ( 1 )
                Outcomes (
                    StartIgnoringSpeedLimits ( )
                )
                Name ( "Въезд на склад" )
                Location ( -6120 14881 310.5 -220.0 40 )
                TriggerOnStop ( 1 )
            )
            EventCategoryAction (
                EventTypeReachSpeed ( )
                ID ( 4 )
                Activation_Level ( 2 )
                Reversable_Event ( )
                Outcomes (
                    RestoreActLevel ( 1 )
                )
                Name ( "Разгон до 36 км/ч" )
                Speed ( 10 )
            )
            EventCategoryAction (
                EventTypePickUpWagons ( )
                ID ( 5 )
                Activation_Level ( 1 )
                Outcomes (
                    DecActLevel ( 1 )
                )
                Name ( "Забрать цистерны с нефтебазы" )
                Wagon_List (
                    UiD ( {oil} )
                    SidingItem ( 4294967295 )
                    UiD ( {oil + 1} )
                    SidingItem ( 40 )
                )
            )
            EventCategoryAction (
                EventTypeDropOffWagonsAtLocation ( )
                ID ( 6 )
                Activation_Level ( 1 )
                Outcomes (
                    DisplayMessage ( "Цистерны отставлены.\\nВозвращайтесь на станцию." )
                )
                Name ( "Отставить цистерны на лесосклад" )
                Wagon_List (
                    UiD ( {oil} )
                    SidingItem ( 42 )
                    Description ( "Цистерна 1" )
                    UiD ( {oil + 1} )
                    SidingItem ( 42 )
                    Description ( "Цистерна 2" )
                )
                SidingItem ( 42 )
            )
            EventCategoryAction (
                EventTypeAssembleTrain ( )
                ID ( 7 )
                Activation_Level ( 1 )
                Outcomes (
                    StopIgnoringSpeedLimits ( )
                )
                Name ( "Собрать состав" )
                Wagon_List (
                    UiD ( {play} )
                    SidingItem ( 4294967295 )
                    UiD ( {play + 1} )
                    SidingItem ( 4294967295 )
                    UiD ( {yard} )
                    SidingItem ( 4294967295 )
                )
            )
            EventCategoryAction (
                EventTypeAssembleTrainAtLocation ( )
                ID ( 8 )
                Activation_Level ( 1 )
                Outcomes (
                    ActivityFail ( "Состав собран не там." )
                )
                Name ( "Собрать состав у ПЧ" )
                Wagon_List (
                    UiD ( {play} )
                    SidingItem ( 44 )
                    UiD ( {yard} )
                    SidingItem ( 44 )
                )
                SidingItem ( 44 )
            )
            EventCategoryAction (
                EventTypeAllStops ( )
                ID ( 11 )
                Activation_Level ( 3 )
                Outcomes ( )
                Name ( "Без последствий" )
            )
            EventCategoryAction (
                EventTypeAllStops ( )
                ID ( 12 )
                Activation_Level ( 3 )
                Outcomes (
                    PlaySound ( "les_horn.wav" )
                )
                Name ( "Сигнал отправления" )
            )
            EventCategoryAction (
                EventTypeReachSpeed ( )
                ID ( 13 )
                Activation_Level ( 3 )
                Outcomes (
                    StartIgnoringSpeedLimits ( )
                )
                Name ( "Разгон по станции" )
                Speed ( 5 )
            )
        )"""
    statics = f"""
        ActivityObjects (
            ActivityObject (
                ObjectType ( WagonsList )
                Train_Config (
                    TrainCfg ( "Цистерны у нефтебазы"
                        Name ( "Цистерны у нефтебазы" )
                        Serial ( 1 )
                        MaxVelocity ( 22.22222 0.50000 )
                        NextWagonUID ( 2 )
                        Durability ( 0.80000 )
                        Wagon (
                            WagonData ( cistern_15 FREIGHT_RU )
                            UiD ( 0 )
                        )
                        Wagon (
                            WagonData ( Cistern_15 freight_ru )
                            UiD ( 1 )
                        )
                    )
                )
                Direction ( 1 )
                ID ( 32786 )
                Tile ( -6120 14881 305.25 -231.5 )
            )
            ActivityObject (
                ObjectType ( WagonsList )
                Train_Config (
                    TrainCfg ( timber
                        Name ( "Платформа на лесоскладе" )
                        Serial ( 1 )
                        MaxVelocity ( 19.44444 0.50000 )
                        NextWagonUID ( 1 )
                        Durability ( 1.00000 )
                        Wagon (
                            WagonData ( krytyi_11 FREIGHT_RU )
                            UiD ( 0 )
                        )
                        Wagon (
                            WagonData ( hopper FREIGHT_RU )
                            UiD ( 1 )
                        )
                    )
                )
                Direction ( 0 )
                ID ( 32787 )
                Tile ( -6120 14881 402.0 -180.75 )
            )
            ActivityObject (
                ObjectType ( WagonsList )
                Train_Config (
                    TrainCfg ( "Паровоз в депо"
                        Name ( "Паровоз в депо" )
                        Serial ( 1 )
                        MaxVelocity ( 25 0.3 )
                        NextWagonUID ( 2 )
                        Durability ( 1.00000 )
                        Engine (
                            UiD ( 0 )
                            EngineData ( su_214 SU )
                        )
                        Wagon (
                            WagonData ( su_tender SU )
                            UiD ( 1 )
                        )
                    )
                )
                Direction ( 1 )
                ID ( 32788 )
                Tile ( -6120 14880 120.0 -598.0 )
            )
        )"""
    activity(L, "les_shunting", header(
        "lesnaya", '"Маневры на Сосновке"',
        '"Маневровая работа на станции Сосновка: нефтебаза, лесосклад, тупик ПЧ."',
        '"Паровоз Су-214 с тендером и служебным вагоном.\\n"+\n'
        '            "1. Высадите бригаду ПЧ.\\n"+\n'
        '            "2. Заберите цистерны с нефтебазы и отставьте их на лесосклад.\\n"+\n'
        '            "3. Соберите состав и отведите его в тупик ПЧ."',
        "9 30 0", 3, 1, "les_sosn_yard", 0, "2 0", 2),
        player("les_shunt", 34200, shunt_stops, shunt_stops) + """
        NextServiceUID ( 2 )
        NextActivityObjectUID ( 32789 )""" + traffic_def("'les_shunting'", [
            ("les_freight_1", 33000, 1, [(27980.4, 15)]),
        ]) + events + statics)

    # 4. Traffic: three services share one consist, one written in quotes.
    activity(H, "hb_coal_traffic", header(
        "harbour", '"Coal Road"',
        '"A goods pick-up working down the branch while three coal trains\\n"+\n'
        '            "run to the staithes and back."',
        '"Work the pick-up goods from Kelham Junction to Harbour Quay.\\n"+\n'
        '            "Three coal trains share the single line; cross them at Saltmarsh."',
        "15 0 0", 2, 0, "hb_kelham_quay", 5, "1 30", 0),
        player("hb_goods", 54000, [], []) + """
        NextServiceUID ( 4 )
        NextActivityObjectUID ( 32768 )""" + traffic_def("hb_coal", [
            ("hb_coal_1", 54000, 1, [(4800.5, 23)]),
            ('"hb_coal_2"', 56100, 2, [(4800.5, 23), (9650.0, 21)]),
            ("hb_coal_3", 58200, 3, []),
        ]) + """
        Events (
            EventCategoryAction (
                EventTypePickUpWagons ( )
                ID ( 1 )
                Activation_Level ( 1 )
                Outcomes (
                    DisplayMessage ( "Fish vans coupled.\\nTake them to Harbour Quay." )
                    IncActLevel ( 1 )
                )
                Name ( "Collect the fish vans" )
                Wagon_List (
                    UiD ( 2147483650 )
                    SidingItem ( 52 )
                )
            )
            EventCategoryAction (
                EventTypeAllStops ( )
                ID ( 2 )
                Activation_Level ( 2 )
                Outcomes (
                    ActivitySuccess ( )
                )
                Name ( "Arrive at the quay" )
            )
        )""")

    # 5. Player timetable with stops; the name is longer than 12 characters.
    hb_stops = [(64800, 64860, 150.0, 20), (65400, 65430, 4800.5, 22),
                (66000, 66060, 9650.0, 24)]
    activity(H, "hb_evening_stopper", header(
        "harbour", '"Evening Stopper"',
        '"The last passenger train of the day, calling at every station."',
        '"Keep to time: Kelham Junction 18:00, Saltmarsh 18:10, "+\n'
        '            "Harbour Quay 18:20.\\nThe quay has no run-round after dark."',
        "17 55 0", 2, 2, "hb_kelham_quay", 0, "0 45", 1),
        player("hb_stopper", 64800, hb_stops, hb_stops,
               extra="\n                ArrivalTime ( 66600 )\n                DepartTime ( 66660 )") + """
        NextServiceUID ( 1 )
        NextActivityObjectUID ( 32768 )
        Traffic_Definition ( hb_quiet
        )
        Events (
            EventCategoryAction (
                EventTypePickUpPassengers ( )
                ID ( 1 )
                Activation_Level ( 1 )
                Outcomes (
                    DisplayMessage ( "Passengers aboard at Saltmarsh." )
                )
                Name ( "Saltmarsh passengers" )
                StationStop ( 1 )
            )
            EventCategoryAction (
                EventTypePickUpPassengers ( )
                ID ( 2 )
                Activation_Level ( 1 )
                Outcomes (
                    ActivitySuccess ( )
                )
                Name ( "Quay passengers" )
                StationStop ( 2 )
            )
        )""")

    # Tutorial route: never touched by the debug commands.
    activity("TUTORIAL ROUTE", "tutorial", header(
        "tutorial", '"Tutorial: first drive"', '"Drive once round the loop."',
        '"Release the brakes and open the regulator."',
        "10 0 0", 1, 0, "tutorial_loop", 0, "0 20", 0),
        player("tutorial_srv", 36000, [], []) + """
        NextServiceUID ( 1 )
        NextActivityObjectUID ( 32768 )
        Traffic_Definition ( tutorial_traffic
        )""")


# ---------------------------------------------------------------------------
# Rolling stock

def wagon_block(name, kind, shape, size, mass, wheels, sound=None, inside=None,
                title=None, extra=""):
    lines = [f"Wagon ( {name}", f"    Type ( {kind} )", f"    WagonShape ( {shape} )",
             f"    Size ( {size} )", f"    Mass ( {mass} )", "    WheelRadius ( 0.475m )",
             f"    NumWheels ( {wheels} )",
             "    Coupling (", "        Type ( Automatic )",
             "        Spring ( Stiffness ( 1e6N/m 5e6N/m ) Break ( 2e7N 2e7N ) r0 ( 0cm 5cm ) )",
             "        Velocity ( 0.1m/s )", "    )",
             "    Buffers ( Spring ( Stiffness ( 1e6N/m 5e6N/m ) r0 ( 0m 1e9 ) ) Centre ( 0.5 ) Radius ( 1 ) Angle ( 0.5deg ) )",
             "    Adheasion ( 0.2 0.4 2.0 0 )", "    DerailRailHeight ( 4cm )",
             "    DerailRailForce ( 2.5m/s^2*8t )", "    DerailBufferForce ( 400kN )"]
    if sound:
        lines.append(f"    Sound ( {sound} )")
    if inside:
        lines += ["    Inside (", "        PassengerCabinFile ( cabin.s )",
                  f"        Sound ( {inside} )", "    )"]
    if title:
        lines.append(f"    Name ( {title} )")
    lines.append(extra.rstrip() if extra else "")
    lines.append(")")
    return "\n".join(line for line in lines if line != "")


def engine_block(name, kind, cab=None, sound=None, title=None, descr=None):
    lines = [f"Engine ( {name}", f"    Wagon ( {name} )", f"    Type ( {kind} )",
             "    MaxPower ( 2200kW )", "    MaxForce ( 350kN )", "    MaxVelocity ( 100kmh )"]
    if cab:
        lines.append(f"    CabView ( {cab} )")
    if sound:
        lines.append(f"    Sound ( {sound} )")
    if title:
        lines.append(f"    Name ( {title} )")
    if descr:
        lines.append(f"    Description ( {descr} )")
    lines.append(")")
    return "\n".join(lines)


def sms(path, wav, enc="utf-16le", note=None):
    comment = f'\n    comment ( "{note}" )' if note else ""
    simisa(path, f"""
Tr_SMS ({comment}
    ScalabiltyGroup( 5
        Activation ( ExternalCam ( ) Distance ( 300 ) )
        Deactivation ( PassengerCam ( ) CabCam ( ) Distance ( 300 ) )
        Volume ( 1.0 )
        Streams ( 1
            Stream (
                Priority ( 6 )
                Triggers ( 1
                    Initial_Trigger ( StartLoop ( 1 File ( "{wav}" -1 ) SelectionMethod ( SequentialSelection ) ) )
                )
            )
        )
    )
)
""", enc=enc)


def sd(path, shape, box):
    simisa(path, f"""
Shape ( {shape}
    ESD_Detail_Level ( 0 )
    ESD_Alternative_Texture ( 0 )
    ESD_Bounding_Box ( {box} )
)
""")


def shape(path):
    # Placeholder: the program never reads shapes, only checks that they exist.
    simisa(path, """
shape (
    shape_header ( 00000000 00000000 )
)
""")


def cvf(path, face, engine):
    simisa(path, f"""
Tr_CabViewFile (
    CabViewType ( 1 )
    CabViewFile ( {face} )
    CabViewWindow ( 0 0 640 480 )
    CabViewWindowFile ( "" )
    Position ( -0.6 2.9 7.4 )
    Direction ( 0 0 0 )
    EngineData ( {engine} )
    CabViewControls ( 1
        Dial (
            Type ( SPEEDOMETER DIAL )
            Position ( 300 380 8 40 )
            Graphic ( needle.ace )
            Style ( NEEDLE )
            ScaleRange ( 0 120 )
            ScalePos ( 225 135 )
            Units ( KM_PER_HOUR )
        )
    )
)
""")


def trainset():
    T = "TRAINS/TRAINSET"
    # VL80S: electric, cab and both sounds in its own folders; references
    # written in other letter case than the files.
    simisa(f"{T}/VL80S/vl80s_a.eng",
           wagon_block("vl80s_a", "Engine", "VL80S_A.S", "3.15m 5.1m 16.4m", "96t", 8,
                       sound='"VL80S_Ext.SMS"', title='"ВЛ80С, секция А"') + "\n\n" +
           engine_block("vl80s_a", "Electric", cab="VL80S.cvf", sound='"vl80s_cab.sms"',
                        title='"ВЛ80С"', descr='"Грузовой электровоз переменного тока.\\n"+\n        "Секция А."'))
    shape(f"{T}/VL80S/vl80s_a.s")
    sd(f"{T}/VL80S/vl80s_a.sd", "vl80s_a.s", "-1.6 0 -8.2 1.6 5.1 8.2")
    cvf(f"{T}/VL80S/CABVIEW/vl80s.cvf", "vl80s_front.ace", "vl80s_a")
    sms(f"{T}/VL80S/SOUND/vl80s_ext.sms", "vl80_compressor.wav")
    sms(f"{T}/VL80S/SOUND/vl80s_cab.sms", "vl80_cab_hum.wav")

    # 2TE10L: diesel with a cab that is missing and a horn in the shared folder.
    simisa(f"{T}/2TE10L/2te10l.eng",
           wagon_block("2te10l", "Engine", "2te10l.s", "3.1m 5.0m 34.0m", "276t", 24,
                       sound='"diesel_horn.sms"', title='"2ТЭ10Л"') + "\n\n" +
           engine_block("2te10l", "Diesel", cab="2te10l.cvf", sound='"2te10l_cab.sms"',
                        title='"2ТЭ10Л"'))
    shape(f"{T}/2TE10L/2te10l.s")
    sd(f"{T}/2TE10L/2te10l.sd", "2te10l.s", "-1.6 0 -17 1.6 5.0 17")
    cvf(f"{T}/2TE10L/CABVIEW/2te10l.cvf", "2te10l_cab.ace", "2te10l")
    sms(f"{T}/2TE10L/SOUND/2te10l_cab.sms", "2te10l_idle.wav")

    # SU: steam engine and tender, whistle in TRAINSET/common.sound.
    simisa(f"{T}/SU/su_214.eng",
           wagon_block("su_214", "Engine", "su_214.s", "3.1m 4.9m 14.2m", "87.8t", 12,
                       sound="'../../common.sound/steam_whistle.sms'", title='"Су-214"') + "\n\n" +
           engine_block("su_214", "Steam", cab="su.cvf", sound="'su_cab.sms'", title='"Су"'))
    simisa(f"{T}/SU/su_tender.wag",
           wagon_block("su_tender", "Tender", "su_tender.s", "3.0m 4.2m 9.4m", "74t", 8,
                       title='"Тендер Су"'))
    for n in ("su_214.s", "su_tender.s"):
        shape(f"{T}/SU/{n}")
    sd(f"{T}/SU/su_214.sd", "su_214.s", "-1.6 0 -7.1 1.6 4.9 7.1")
    sd(f"{T}/SU/su_tender.sd", "su_tender.s", "-1.5 0 -4.7 1.5 4.2 4.7")
    cvf(f"{T}/SU/CABVIEW/su.cvf", "su_cab.ace", "su_214")
    sms(f"{T}/SU/SOUND/su_cab.sms", "su_firebox.wav")

    # FREIGHT_RU: one wagon stored in the 8-bit Cyrillic code page; the
    # referenced platforma.wag is missing.
    simisa(f"{T}/FREIGHT_RU/cistern_15.wag",
           wagon_block("cistern_15", "Freight", "cistern_15.s", "3.2m 4.6m 12.0m", "24t", 4,
                       sound='"freight_wagon.sms"', title='"Цистерна 15-1443"'))
    simisa(f"{T}/FREIGHT_RU/krytyi_11.wag",
           wagon_block("krytyi_11", "Freight", "krytyi_11.s", "3.2m 4.7m 14.7m", "22.5t", 4,
                       sound='"Freight_Wagon.sms"', title='"Крытый вагон 11-066"'), enc="cp1251")
    simisa(f"{T}/FREIGHT_RU/hopper.wag",
           wagon_block("hopper", "freight", "hopper.s", "3.1m 4.4m 10.9m", "60t", 4,
                       sound='"freight_wagon.sms"', title='"Хоппер"'))
    for n in ("cistern_15", "krytyi_11", "hopper"):
        shape(f"{T}/FREIGHT_RU/{n}.s")
    sd(f"{T}/FREIGHT_RU/cistern_15.sd", "cistern_15.s", "-1.6 0 -6 1.6 4.6 6")
    sd(f"{T}/FREIGHT_RU/krytyi_11.sd", "krytyi_11.s", "-1.6 0 -7.4 1.6 4.7 7.4")
    sd(f"{T}/FREIGHT_RU/hopper.sd", "hopper.s", "-1.6 0 -5.5 1.6 4.4 5.5")

    # PASS_RU: carriages with an inside sound in the shared folder.
    for name, title, mass in (("pv_kupe", '"Купейный вагон"', "52t"),
                              ("pv_plats", '"Плацкартный вагон"', "49.5t"),
                              ("pocht", '"Почтовый вагон"', "47t")):
        simisa(f"{T}/PASS_RU/{name}.wag",
               wagon_block(name, "Carriage", f"{name}.s", "3.1m 4.3m 24.5m", mass, 4,
                           sound='"coach_bogie.sms"', inside='"coach_inside.sms"', title=title))
        shape(f"{T}/PASS_RU/{name}.s")
        sd(f"{T}/PASS_RU/{name}.sd", f"{name}.s", "-1.6 0 -12.3 1.6 4.3 12.3")

    # Harbour branch stock (English names).
    simisa(f"{T}/HB_CLASS4/hb_class4.eng",
           wagon_block("hb_class4", "Engine", "hb_class4.s", "2.7m 3.9m 9.6m", "49t", 6,
                       sound='"hb_class4_ext.sms"', title='"Class 4 tank"') + "\n\n" +
           engine_block("hb_class4", "Steam", cab="hb_class4.cvf", sound='"hb_class4_cab.sms"',
                        title='"Class 4 tank No. 7"'))
    shape(f"{T}/HB_CLASS4/hb_class4.s")
    sd(f"{T}/HB_CLASS4/hb_class4.sd", "hb_class4.s", "-1.4 0 -4.8 1.4 3.9 4.8")
    cvf(f"{T}/HB_CLASS4/CABVIEW/hb_class4.cvf", "hb_cab.ace", "hb_class4")
    sms(f"{T}/HB_CLASS4/SOUND/hb_class4_ext.sms", "hb_chuff.wav")
    # Stored as UTF-8 without a byte-order mark; the note's dash is what an
    # 8-bit reading gets wrong.
    sms(f"{T}/HB_CLASS4/SOUND/hb_class4_cab.sms", "hb_injector.wav", enc="utf-8",
        note="Injector — recorded at Kelham shed, 1936")
    for name, kind, size, mass, title in (
            ("coal_16t", "Freight", "2.6m 3.4m 6.2m", "21t", '"16 ton mineral wagon"'),
            ("brake_van", "Freight", "2.6m 3.6m 7.3m", "20t", '"Goods brake van"'),
            ("fish_van", "Freight", "2.6m 3.6m 6.9m", "12t", '"Fish van"')):
        simisa(f"{T}/HB_WAGONS/{name}.wag",
               wagon_block(name, kind, f"{name}.s", size, mass, 4,
                           sound='"freight_wagon.sms"', title=title))
        shape(f"{T}/HB_WAGONS/{name}.s")
        sd(f"{T}/HB_WAGONS/{name}.sd", f"{name}.s", "-1.3 0 -3.6 1.3 3.6 3.6")
    # A coach stored big-endian, as a few tools write it.
    simisa(f"{T}/HB_COACH/coach_3rd.wag",
           wagon_block("coach_3rd", "Carriage", "coach_3rd.s", "2.8m 3.9m 17.5m", "28t", 4,
                       sound='"coach_bogie.sms"', inside='"coach_inside.sms"',
                       title='"Third-class brake coach"'), enc="utf-16be")
    shape(f"{T}/HB_COACH/coach_3rd.s")
    sd(f"{T}/HB_COACH/coach_3rd.sd", "coach_3rd.s", "-1.4 0 -8.8 1.4 3.9 8.8")

    # Its cab, its sound and its shape definition are missing.
    simisa(f"{T}/TEP70/tep70.eng",
           wagon_block("tep70", "Engine", "tep70.s", "3.2m 5.1m 21.7m", "129t", 12,
                       title='"ТЭП70"') + "\n\n" +
           engine_block("tep70", "Diesel", cab="tep70.cvf", sound='"tep70_cab.sms"',
                        title='"ТЭП70-0123"'))
    shape(f"{T}/TEP70/tep70.s")

    # Folders without any .eng or .wag at their top level.
    sms(f"{T}/common.sound/steam_whistle.sms", "whistle_long.wav")
    simisa(f"{T}/DEPOT_ARCHIVE/OLD/chme3.eng",
           wagon_block("chme3", "Engine", "chme3.s", "3.1m 4.7m 17.2m", "123t", 12,
                       title='"ЧМЭ3 (старая версия)"') + "\n\n" +
           engine_block("chme3", "Diesel", title='"ЧМЭ3"'))

    # Tutorial stock.
    simisa(f"{T}/TUTORIAL/tut_loco.eng",
           wagon_block("tut_loco", "Engine", "tut_loco.s", "2.8m 4.0m 12.0m", "60t", 6) + "\n\n" +
           engine_block("tut_loco", "Diesel"))
    simisa(f"{T}/TUTORIAL/tut_box.wag",
           wagon_block("tut_box", "Freight", "tut_box.s", "2.8m 3.8m 10.0m", "15t", 4))
    shape(f"{T}/TUTORIAL/tut_loco.s")
    shape(f"{T}/TUTORIAL/tut_box.s")
    sd(f"{T}/TUTORIAL/tut_loco.sd", "tut_loco.s", "-1.4 0 -6 1.4 4.0 6")
    sd(f"{T}/TUTORIAL/tut_box.sd", "tut_box.s", "-1.4 0 -5 1.4 3.8 5")

    # Sounds shared by all rolling stock.
    sms("SOUND/freight_wagon.sms", "wag_rumble.wav")
    sms("SOUND/coach_bogie.sms", "coach_bogie.wav")
    sms("SOUND/coach_inside.sms", "coach_inside.wav")
    sms("SOUND/diesel_horn.sms", "horn_2tone.wav")


def consist(name, title, maxvel, durab, cars, enc="utf-16le", broken=False):
    body = []
    for n, (kind, data, flip) in enumerate(cars):
        block = "Engine" if kind == "E" else "Wagon"
        dname = "EngineData" if kind == "E" else "WagonData"
        inner = [f"            {dname} ( {data} )", f"            UiD ( {n} )"]
        if flip:
            inner.insert(0, "            Flip ( )")
        body.append(f"        {block} (\n" + "\n".join(inner) + "\n        )")
    text = f"""
Train (
    TrainCfg ( {name}
        Name ( {title} )
        Serial ( 1 )
        MaxVelocity ( {maxvel} )
        NextWagonUID ( {len(cars)} )
        Durability ( {durab} )
{chr(10).join(body)}
    )
)
"""
    if broken:
        # The closing parenthesis of the Train block is lost.
        text = text.rstrip().rsplit(")", 1)[0]
    simisa(f"TRAINS/CONSISTS/{name}.con", text, enc=enc)


def consists():
    E = lambda d, flip=False: ("E", d, flip)
    W = lambda d, flip=False: ("W", d, flip)
    consist("les_pass_vl80", '"Пригородный, ВЛ80С и 4 вагона"', "33.33333 0.50000", "1.00000",
            [E('"vl80s_a" "VL80S"'), W("pocht PASS_RU"), W("pv_kupe PASS_RU"),
             W("pv_plats PASS_RU"), W("pv_plats PASS_RU", True)])
    consist("les_freight_2te10", '"Наливной, 2ТЭ10Л"', "80kph 0.30000", "0.90000",
            [E("2te10l 2TE10L"), W("cistern_15 FREIGHT_RU"), W("cistern_15 FREIGHT_RU"),
             W("krytyi_11 FREIGHT_RU"), W("Hopper Freight_RU"), W("cistern_15 FREIGHT_RU", True)])
    consist("les_shunt_su", '"Су с тендером и служебным вагоном"', "16.66667 0.40000", "1.00000",
            [E("'su_214' 'SU'"), W("su_tender SU"), W("pocht PASS_RU")])
    consist("les_missing_stock", '"Состав с недостающим подвижным составом"', "27.77778 0.5", "1.00000",
            [E("tep70 TEP70"), E("vl10 VL10"), W("pv_kupe PASS_RU"), W("platforma FREIGHT_RU"),
             W("pv_kupe PASS_RU")])
    consist("les_broken", '"Испорченный состав"', "20.0 0.5", "1.0",
            [E("2te10l 2TE10L"), W("hopper FREIGHT_RU")], broken=True)
    consist("les_empty_run", '"Резервом"', "27.77778 0.5", "1.00000",
            [E("2te10l 2TE10L", True)])
    consist("hb_mixed", '"Pick-up goods"', "25mph 0.3", "1.00000",
            [E("hb_class4 HB_CLASS4"), W("coal_16t HB_WAGONS"), W("fish_van HB_WAGONS"),
             W("fish_van HB_WAGONS"), W("brake_van HB_WAGONS")])
    # Stored big-endian on purpose (the encoding check lists it).
    consist("hb_coal_train", '"Coal train"', "11.17600 0.30000", "0.80000",
            [E("hb_class4 HB_CLASS4"), W("coal_16t HB_WAGONS"), W("coal_16t HB_WAGONS"),
             W("coal_16t HB_WAGONS"), W("coal_16t HB_WAGONS"), W("brake_van HB_WAGONS")],
            enc="utf-16be")
    # A single value names both the file and the folder.
    consist("HB_Pickup", '"Evening stopper"', "40mph 0.3", "1.00000",
            [E("hb_class4"), W("coach_3rd HB_COACH"), W("coach_3rd HB_COACH", True)])
    consist("hb_unused_fish", '"Fish special (unused)"', "13.41120 0.3", "1.00000",
            [E("hb_class4 HB_CLASS4"), W("fish_van HB_WAGONS"), W("fish_van HB_WAGONS"),
             W("brake_van HB_WAGONS")])
    consist("tutorial_freight", '"Tutorial freight"', "13.41120 0.3", "1.00000",
            [E("tut_loco TUTORIAL"), W("tut_box TUTORIAL"), W("tut_box TUTORIAL")])


# ---------------------------------------------------------------------------
# Files broken on purpose

def broken():
    # A service with a closing parenthesis too many (line 9).
    simisa("ROUTES/LESNAYA/SERVICES/les_bad_syntax.srv", """
Service_Definition (
    Serial ( 1 )
    Name ( "Хозяйственный 2" )
    Train_Config ( les_freight_2te10 ) )
    PathID ( les_ked_ber )
    MaxWheelAcceleration ( 0.5 )
    Efficiency ( 0.9 )
)
""")
    # An activity whose block lacks its name.
    simisa("ROUTES/Harbour Branch/ACTIVITIES/hb_broken.act", """
Tr_Activity (
    Serial ( 1 )
    Tr_Activity_Header (
        RouteID ( harbour )
        Name ( "Broken activity" )
        ( Description ( "A block without a name." ) )
    )
)
""")
    # A rolling-stock file without the signature line.
    simisa("TRAINS/TRAINSET/HB_WAGONS/old_wagon.wag",
           wagon_block("old_wagon", "Freight", "coal_16t.s", "2.6m 3.4m 6.2m", "10t", 4),
           raw_header=True)
    # An empty sound file.
    store("SOUND/silence.sms", "", "utf-16le")


# ---------------------------------------------------------------------------
# Saved games

def saves():
    S = "SAVES"
    n = 0

    def sav(folder, name, size=2048):
        nonlocal n
        n += 1
        binary(f"{S}/{folder}/{name}" if folder else f"{S}/{name}", save_bytes(n, size))

    # Existing activities; two saves in one month, one in another.
    sav("LESNAYA", "les_complete_12032011_073015.sav")
    sav("LESNAYA", "les_complete_28032011_074500.sav")
    sav("LESNAYA", "les_complete_02042011_071102.sav")
    sav("LESNAYA", "les_shunting_15042011_101500.sav")
    sav("LESNAYA", "les_shunting_15042011_101500.rtf", 512)
    # Of an activity that no longer exists.
    sav("LESNAYA", "les_deleted_01022011_120000.sav")
    # Explore saves count as existing whatever their case.
    sav("LESNAYA", "explore_20052011_090000.sav")
    sav("LESNAYA", "EXPLORE_21052011_181530.sav")
    # Not a saved game.
    store(f"{S}/LESNAYA/notes.txt", "Заметки к сохранениям\r\n", "utf-8")
    binary(f"{S}/LESNAYA/screenshot.bmp", b"BM" + save_bytes(99, 62))

    # Names longer than 12 characters are cut: hb_evening_stopper -> hb_evening_s.
    sav("Harbour Branch", "hb_evening_s_05062012_180512.sav")
    sav("Harbour Branch", "hb_evening_s_06062012_181001.sav")
    sav("Harbour Branch", "hb_coal_traf_30062012_150000.sav")
    # A deleted activity whose name was long as well.
    sav("Harbour Branch", "hb_night_mai_01072012_230000.sav")

    # A route that no longer exists: every save is broken except explore.
    sav("OLD ROUTE", "old_run_14022010_081500.sav")
    sav("OLD ROUTE", "Explore_14022010_090000.sav")

    # A route folder whose saves all exist (stays as an empty folder node when
    # only broken saves are shown).
    sav("TUTORIAL ROUTE", "tutorial_01012012_100000.sav")

    # Directly in SAVES: never considered.
    sav(None, "les_complete_01012011_000000.sav")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "samples", "msts"))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=default_out)
    args = ap.parse_args()

    route_lesnaya()
    route_harbour()
    route_tutorial()
    paths()
    services()
    activities()
    trainset()
    consists()
    broken()
    saves()

    total = 0
    for rel, data in sorted(FILES.items()):
        dest = os.path.join(args.out, *rel.split("/"))
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        with open(dest, "wb") as fh:
            fh.write(data)
        total += len(data)
    print(f"{len(FILES)} files, {total} bytes in {args.out}")


if __name__ == "__main__":
    sys.exit(main())
