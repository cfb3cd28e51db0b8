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
    (3, 'UKTrainSim', 'https://www.uktrainsim.com/');

-- Column definitions of the required-rolling-stock list.
INSERT INTO SYS_TSLIST
    (FID, FORDER, FIS_SLCT, FIS_VN, FDESCR, FAUX, FSELECT, FFROM, FJOIN, FWHERE, FORDERBY) VALUES
    (1, 1, TRUE,  FALSE, 'Название / Name', '%file%', 'FNAME', 'COM_NAMES', '', '', ''),
    (2, 2, TRUE,  FALSE, 'Тип / Type', '', 'FNAME', 'TN',
        ' LEFT JOIN COM_TS_TYPE_NAMES TN ON TN.FTYPE_ID = COM_TS_TYPE.FID AND TN.FLANG_ID = COM_LANG.FID ',
        '', ''),
    (3, 3, TRUE,  TRUE,  'Папка\файл / Folder\file', '', '%dir%\%file%', '', '', '', ''),
    (4, 4, TRUE,  FALSE, 'Где взять / Where to get', '', 'FURL', 'COM_SITES', '',
        'COM_SITES.FURL <> ''''', 'COM_SITES.FURL'),
    (5, 5, FALSE, FALSE, 'Источник / Source', '', 'FNAME', 'COM_SITES', '',
        'COM_SITES.FNAME IS NOT NULL', 'COM_SITES.FNAME'),
    (6, 6, FALSE, FALSE, 'Файлы / Files', '%file%', 'FFILE', 'COM_FILES', '', '',
        'COM_FILES.FFILE'),
    (7, 7, FALSE, FALSE, 'Папка в базе / Folder in the database', '[%dir%]', 'FDIR',
        'COM_TRAINSET', '', '', '');

INSERT INTO SYS_TSLISTR (FLANG_ID, FCOD, FNODE) VALUES
    (1, 1, 'Локомотивы:'),
    (1, 2, 'Вагоны:'),
    (2, 1, 'Locomotives:'),
    (2, 2, 'Wagons:');

-- Rolling stock. Ids: 1xx locomotives, 2xx cars.
INSERT INTO COM_TRAINSET (FID, FTYPE_ID, FDIR) VALUES
    (101, 2, 'GP38'),
    (102, 2, 'Dash9');

INSERT INTO COM_FILES (FTS_ID, FFILE) VALUES
    (101, 'GP38'),
    (102, 'Dash9');

INSERT INTO COM_NAMES (FTS_ID, FLANG_ID, FNAME) VALUES
    (101, 1, 'Тепловоз GP38 (EMD)'), (101, 2, 'EMD GP38 diesel'),
    (102, 1, 'Тепловоз Dash 9 (GE)'), (102, 2, 'GE Dash 9-44CW diesel');

INSERT INTO COM_LINKS (FTS_ID, FSITE_ID) VALUES
    (101, 1), (102, 1), (102, 2);
