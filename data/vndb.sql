-- SPDX-License-Identifier: GPL-3.0-or-later
-- The rolling-stock database: schema and seed rows.
--
-- tools/make-vndb turns this file into VNDB.db (SQLite) at build time; the
-- program opens VNDB.db beside itself. Statements end with a semicolon; keep
-- to plain statements (no triggers), the builder splits at top-level ";".
--
-- File names compare without regard to case (COLLATE NOCASE), as MSTS does.
-- Booleans are stored as 0 and 1 and written TRUE and FALSE by the program.

PRAGMA foreign_keys = ON;

-- Languages; FCOD is the program's language number (1 RUSSIAN, 2 ENGLISH).
CREATE TABLE COM_LANG (
    FID   INTEGER PRIMARY KEY,
    FCOD  INTEGER NOT NULL UNIQUE,
    FLANG TEXT    NOT NULL
);

-- Kinds of rolling stock and their names per language.
CREATE TABLE COM_TS_TYPE (
    FID   INTEGER PRIMARY KEY,
    FCODE TEXT    NOT NULL UNIQUE   -- short internal name
);

CREATE TABLE COM_TS_TYPE_NAMES (
    FTYPE_ID INTEGER NOT NULL REFERENCES COM_TS_TYPE (FID),
    FLANG_ID INTEGER NOT NULL REFERENCES COM_LANG (FID),
    FNAME    TEXT    NOT NULL,
    PRIMARY KEY (FTYPE_ID, FLANG_ID)
);

-- Where rolling stock can be obtained.
CREATE TABLE COM_SITES (
    FID   INTEGER PRIMARY KEY,
    FNAME TEXT    NOT NULL,
    FURL  TEXT    NOT NULL DEFAULT ''
);

-- One piece of rolling stock (a locomotive or a car, whatever files it ships as).
CREATE TABLE COM_TRAINSET (
    FID      INTEGER PRIMARY KEY,
    FTYPE_ID INTEGER REFERENCES COM_TS_TYPE (FID),
    FDIR     TEXT    COLLATE NOCASE NOT NULL DEFAULT ''  -- usual folder under TRAINS\TRAINSET
);

-- File names of a piece of rolling stock, without extension, as a consist
-- names them in its EngineData or WagonData entry.
CREATE TABLE COM_FILES (
    FID    INTEGER PRIMARY KEY,
    FTS_ID INTEGER NOT NULL REFERENCES COM_TRAINSET (FID),
    FFILE  TEXT    COLLATE NOCASE NOT NULL
);
CREATE INDEX COM_FILES_FFILE ON COM_FILES (FFILE);
CREATE INDEX COM_FILES_FTS_ID ON COM_FILES (FTS_ID);

-- Display names per language.
CREATE TABLE COM_NAMES (
    FID      INTEGER PRIMARY KEY,
    FTS_ID   INTEGER NOT NULL REFERENCES COM_TRAINSET (FID),
    FLANG_ID INTEGER NOT NULL REFERENCES COM_LANG (FID),
    FNAME    TEXT    NOT NULL,
    UNIQUE (FTS_ID, FLANG_ID)
);

-- Download sites of a piece of rolling stock.
CREATE TABLE COM_LINKS (
    FTS_ID   INTEGER NOT NULL REFERENCES COM_TRAINSET (FID),
    FSITE_ID INTEGER NOT NULL REFERENCES COM_SITES (FID),
    PRIMARY KEY (FTS_ID, FSITE_ID)
);

-- Columns of the required-rolling-stock list. A column's value is
--   FIS_VN set:   FSELECT as a template (%dir% = [folder], %file% = file name);
--   known file:   SELECT FFROM.FSELECT over the joined COM_* tables, plus FJOIN,
--                 filtered by language and rolling-stock id, plus FWHERE and
--                 FORDERBY when given;
--   unknown file: FAUX as a template, or nothing when FAUX is empty.
CREATE TABLE SYS_TSLIST (
    FID      INTEGER PRIMARY KEY,
    FORDER   INTEGER NOT NULL,
    FIS_SLCT BOOLEAN NOT NULL DEFAULT FALSE,
    FIS_VN   BOOLEAN NOT NULL DEFAULT FALSE,
    FDESCR   TEXT    NOT NULL,
    FAUX     TEXT    NOT NULL DEFAULT '',
    FSELECT  TEXT    NOT NULL DEFAULT '',
    FFROM    TEXT    NOT NULL DEFAULT '',
    FJOIN    TEXT    NOT NULL DEFAULT '',
    FWHERE   TEXT    NOT NULL DEFAULT '',
    FORDERBY TEXT    NOT NULL DEFAULT ''
);

-- Section headings of the required-rolling-stock list: FLANG_ID is the
-- language number, FCOD the section (1 locomotives, 2 wagons).
CREATE TABLE SYS_TSLISTR (
    FLANG_ID INTEGER NOT NULL,
    FCOD     INTEGER NOT NULL,
    FNODE    TEXT    NOT NULL,
    PRIMARY KEY (FLANG_ID, FCOD)
);

-- The cross view for queries run outside the program: one row per file
-- name and language.
CREATE VIEW _x_cross AS
SELECT L.FCOD      AS [Код языка],
       F.FFILE     AS [Файл],
       T.FDIR      AS [Папка],
       N.FNAME     AS [Название],
       TN.FNAME    AS [Тип],
       S.FNAME     AS [Сайт],
       S.FURL      AS [Адрес]
FROM COM_FILES F
     INNER JOIN COM_TRAINSET T ON F.FTS_ID = T.FID
     INNER JOIN COM_NAMES N ON N.FTS_ID = T.FID
     INNER JOIN COM_LANG L ON N.FLANG_ID = L.FID
     LEFT JOIN COM_TS_TYPE_NAMES TN ON TN.FTYPE_ID = T.FTYPE_ID AND TN.FLANG_ID = L.FID
     LEFT JOIN COM_LINKS K ON K.FTS_ID = T.FID
     LEFT JOIN COM_SITES S ON K.FSITE_ID = S.FID;

-- ---------------------------------------------------------------------------
-- Seed rows

INSERT INTO COM_LANG (FID, FCOD, FLANG) VALUES
    (1, 1, 'RUSSIAN'),
    (2, 2, 'ENGLISH');

INSERT INTO COM_TS_TYPE (FID, FCODE) VALUES
    (1, 'electric'),
    (2, 'diesel'),
    (3, 'steam'),
    (4, 'emu'),
    (5, 'dmu'),
    (6, 'passenger'),
    (7, 'freight'),
    (8, 'tender'),
    (9, 'service');

INSERT INTO COM_TS_TYPE_NAMES (FTYPE_ID, FLANG_ID, FNAME) VALUES
    (1, 1, 'Электровоз'),        (1, 2, 'Electric locomotive'),
    (2, 1, 'Тепловоз'),          (2, 2, 'Diesel locomotive'),
    (3, 1, 'Паровоз'),           (3, 2, 'Steam locomotive'),
    (4, 1, 'Электропоезд'),      (4, 2, 'Electric multiple unit'),
    (5, 1, 'Дизель-поезд'),      (5, 2, 'Diesel multiple unit'),
    (6, 1, 'Пассажирский вагон'), (6, 2, 'Passenger car'),
    (7, 1, 'Грузовой вагон'),    (7, 2, 'Freight car'),
    (8, 1, 'Тендер'),            (8, 2, 'Tender'),
    (9, 1, 'Служебный вагон'),   (9, 2, 'Service car');

INSERT INTO COM_SITES (FID, FNAME, FURL) VALUES
    (1, 'Microsoft Train Simulator', ''),
    (2, 'TrainSim.com', 'https://www.trainsim.com/'),
    (3, 'UKTrainSim', 'https://www.uktrainsim.com/'),
    (4, 'Velnor sample installation', ''),
    (5, 'Example rolling-stock catalogue', 'https://example.org/trainset/');

-- Column definitions of the required-rolling-stock list.
INSERT INTO SYS_TSLIST
    (FID, FORDER, FIS_SLCT, FIS_VN, FDESCR, FAUX, FSELECT, FFROM, FJOIN, FWHERE, FORDERBY) VALUES
    (1, 1, TRUE,  FALSE, 'Название / Name', '%file%', 'FNAME', 'COM_NAMES', '', '', ''),
    (2, 2, TRUE,  FALSE, 'Тип / Type', '', 'FNAME', 'TN',
        ' LEFT JOIN COM_TS_TYPE_NAMES TN ON TN.FTYPE_ID = COM_TS_TYPE.FID AND TN.FLANG_ID = COM_LANG.FID ',
        'TN.FNAME IS NOT NULL', ''),
    (3, 3, TRUE,  TRUE,  'Папка\файл / Folder\file', '', '%dir%\%file%', '', '', '', ''),
    (4, 4, TRUE,  FALSE, 'Где взять / Where to get', '', 'FNAME', 'COM_SITES', '',
        'COM_SITES.FNAME IS NOT NULL', 'COM_SITES.FNAME'),
    (5, 5, TRUE,  FALSE, 'Адрес / Address', '', 'FURL', 'COM_SITES', '',
        'COM_SITES.FURL <> ''''', 'COM_SITES.FURL'),
    (6, 6, FALSE, FALSE, 'Файлы / Files', '%file%', 'FFILE', 'COM_FILES', '', '',
        'COM_FILES.FFILE'),
    (7, 7, FALSE, FALSE, 'Папка в базе / Folder in the database', '%dir%', 'FDIR',
        'COM_TRAINSET', '', '', '');

INSERT INTO SYS_TSLISTR (FLANG_ID, FCOD, FNODE) VALUES
    (1, 1, 'Локомотивы:'),
    (1, 2, 'Вагоны:'),
    (2, 1, 'Locomotives:'),
    (2, 2, 'Wagons:');

-- Rolling stock. Ids: 1xx locomotives, 2xx cars. FDIR is the usual folder
-- under TRAINS\TRAINSET. Besides two engines that come with the simulator,
-- these are the engines and cars of the bundled sample installation
-- (samples/msts), including the two its activities miss on purpose (VL10,
-- platforma) and without its broken old_wagon.
INSERT INTO COM_TRAINSET (FID, FTYPE_ID, FDIR) VALUES
    (101, 2, 'GP38'),
    (102, 2, 'Dash9'),
    (110, 1, 'VL80S'),
    (111, 2, '2TE10L'),
    (112, 2, 'TEP70'),
    (113, 3, 'SU'),
    (114, 2, 'DEPOT_ARCHIVE\OLD'),
    (115, 3, 'HB_CLASS4'),
    (116, 2, 'TUTORIAL'),
    (117, 1, 'VL10'),
    (201, 7, 'FREIGHT_RU'),
    (202, 7, 'FREIGHT_RU'),
    (203, 7, 'FREIGHT_RU'),
    (204, 7, 'FREIGHT_RU'),
    (205, 6, 'PASS_RU'),
    (206, 6, 'PASS_RU'),
    (207, 6, 'PASS_RU'),
    (208, 8, 'SU'),
    (209, 6, 'HB_COACH'),
    (210, 9, 'HB_WAGONS'),
    (211, 7, 'HB_WAGONS'),
    (212, 7, 'HB_WAGONS'),
    (213, 7, 'TUTORIAL');

INSERT INTO COM_FILES (FTS_ID, FFILE) VALUES
    (101, 'GP38'),
    (102, 'Dash9'),
    (110, 'vl80s_a'),
    (111, '2te10l'),
    (112, 'tep70'),
    (113, 'su_214'),
    (114, 'chme3'),
    (115, 'hb_class4'),
    (116, 'tut_loco'),
    (117, 'vl10'),
    (201, 'cistern_15'),
    (202, 'hopper'),
    (203, 'krytyi_11'),
    (204, 'platforma'),
    (205, 'pocht'),
    (206, 'pv_kupe'),
    (207, 'pv_plats'),
    (208, 'su_tender'),
    (209, 'coach_3rd'),
    (210, 'brake_van'),
    (211, 'coal_16t'),
    (212, 'fish_van'),
    (213, 'tut_box');

INSERT INTO COM_NAMES (FTS_ID, FLANG_ID, FNAME) VALUES
    (101, 1, 'Тепловоз EMD GP38'),             (101, 2, 'EMD GP38 diesel locomotive'),
    (102, 1, 'Тепловоз GE Dash 9-44CW'),       (102, 2, 'GE Dash 9-44CW diesel locomotive'),
    (110, 1, 'Электровоз ВЛ80С, секция А'),    (110, 2, 'VL80S electric locomotive, section A'),
    (111, 1, 'Тепловоз 2ТЭ10Л'),               (111, 2, '2TE10L diesel locomotive'),
    (112, 1, 'Пассажирский тепловоз ТЭП70'),   (112, 2, 'TEP70 passenger diesel locomotive'),
    (113, 1, 'Паровоз Су-214'),                (113, 2, 'Su class steam locomotive No. 214'),
    (114, 1, 'Маневровый тепловоз ЧМЭ3 (старая версия)'),
                                               (114, 2, 'ChME3 shunting diesel (old version)'),
    (115, 1, 'Танк-паровоз Class 4 № 7'),      (115, 2, 'Class 4 tank engine No. 7'),
    (116, 1, 'Учебный тепловоз'),              (116, 2, 'Tutorial locomotive'),
    (117, 1, 'Электровоз ВЛ10'),               (117, 2, 'VL10 electric locomotive'),
    (201, 1, 'Цистерна четырёхосная'),         (201, 2, 'Four-axle tank car'),
    (202, 1, 'Хоппер'),                        (202, 2, 'Hopper car'),
    (203, 1, 'Крытый вагон'),                  (203, 2, 'Covered goods wagon'),
    (204, 1, 'Платформа'),                     (204, 2, 'Flat car'),
    (205, 1, 'Почтовый вагон'),                (205, 2, 'Mail car'),
    (206, 1, 'Купейный вагон'),                (206, 2, 'Compartment coach'),
    (207, 1, 'Плацкартный вагон'),             (207, 2, 'Open sleeping coach'),
    (208, 1, 'Тендер паровоза Су'),            (208, 2, 'Su class tender'),
    (209, 1, 'Пассажирский вагон III класса'), (209, 2, 'Third-class coach'),
    (210, 1, 'Тормозной вагон'),               (210, 2, 'Brake van'),
    (211, 1, 'Полувагон для угля, 16 т'),      (211, 2, '16-ton mineral wagon'),
    (212, 1, 'Вагон для перевозки рыбы'),      (212, 2, 'Fish van'),
    (213, 1, 'Учебный крытый вагон'),          (213, 2, 'Tutorial box car');

INSERT INTO COM_LINKS (FTS_ID, FSITE_ID) VALUES
    (101, 1), (102, 1), (102, 2),
    (110, 4), (111, 4), (112, 4), (113, 4), (114, 4), (115, 4), (116, 4),
    (117, 5),
    (201, 4), (202, 4), (203, 4), (205, 4), (206, 4), (207, 4), (208, 4),
    (209, 4), (210, 4), (211, 4), (212, 4), (213, 4),
    (204, 5);
