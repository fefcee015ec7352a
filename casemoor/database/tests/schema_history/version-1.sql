-- Casemoor database schema. casemoor-initdb runs this script on a new file.
-- Text columns that lists order by use the collation "pinyin", which the
-- program registers on every connection. Every table has an integer row id
-- so that a row can be written back exactly.
PRAGMA user_version = 1;

-- The own agency and its login (one row).
CREATE TABLE userright (
  id         INTEGER PRIMARY KEY,
  province   TEXT,
  city       TEXT,
  country    TEXT,
  units      TEXT,
  username   TEXT,
  loginname  TEXT,
  password   TEXT,
  usertype   TEXT COLLATE pinyin,
  expand     TEXT,
  expand1    TEXT,
  expand2    TEXT,
  expand3    TEXT,
  expand4    TEXT,
  unitscode  INTEGER
);

-- Registry of subordinate agencies.
CREATE TABLE lowers (
  id         INTEGER PRIMARY KEY,
  province   TEXT,
  city       TEXT,
  country    TEXT,
  units      TEXT,
  username   TEXT,
  usertype   TEXT COLLATE pinyin,
  expand     TEXT,
  expand1    TEXT,
  phone      TEXT,
  expand3    INTEGER,
  expand4    TEXT
);
CREATE INDEX lowers_username ON lowers (username);
CREATE INDEX lowers_order ON lowers (usertype, expand3);
CREATE INDEX lowers_units ON lowers (units);

-- Administrative regions (GB/T 2260), read only for the program.
CREATE TABLE xzqu (
  RegionId     INTEGER PRIMARY KEY,
  RegionName   TEXT NOT NULL,
  RegionCode   TEXT NOT NULL,
  ParentRegion INTEGER,
  RegionLevel  TEXT NOT NULL
);
CREATE INDEX xzqu_parent ON xzqu (ParentRegion);
CREATE INDEX xzqu_level ON xzqu (RegionLevel);

-- Reconsideration report rows: bookkeeping columns, then 46 counts and the amount.
CREATE TABLE reconsidertable (
  id         INTEGER PRIMARY KEY,
  username   TEXT,
  reporttime TEXT,
  tcomtype   TEXT,
  usertype   TEXT COLLATE pinyin,
  xzqh       TEXT,
  expand2    TEXT,
  expand3    INTEGER,
  expand4    TEXT,
  expand5    TEXT,
  expand6    INTEGER,
  expand7    TEXT,
  sqjz       INTEGER,
  bqxs       INTEGER,
  sl         INTEGER,
  sqrzs      INTEGER,
  xzzf       INTEGER,
  xjzfdbm    INTEGER,
  xjzf       INTEGER,
  sdjzfdbm   INTEGER,
  sdjzf      INTEGER,
  sjzfdbm    INTEGER,
  sbjxzjg    INTEGER,
  bsqrqt     INTEGER,
  fyxjzfdbm  INTEGER,
  fyxjzf     INTEGER,
  fysdjzfdbm INTEGER,
  fysdjzf    INTEGER,
  fysjzfdbm  INTEGER,
  fysbjxzjg  INTEGER,
  jl         INTEGER,
  ms         INTEGER,
  fk         INTEGER,
  xzcfqt     INTEGER,
  drsdqzcs   INTEGER,
  dccdqzcs   INTEGER,
  xzzs       INTEGER,
  xzyk       INTEGER,
  xzqq       INTEGER,
  xzqr       INTEGER,
  xxgk       INTEGER,
  xzbzw      INTEGER,
  sqfyssqt   INTEGER,
  zj         INTEGER,
  bh         INTEGER,
  wc         INTEGER,
  qrwf       INTEGER,
  cx         INTEGER,
  bg         INTEGER,
  zllx       INTEGER,
  tj         INTEGER,
  hjxy       INTEGER,
  zychsq     INTEGER,
  bsqrgbchsq INTEGER,
  expand     INTEGER,
  ysjqt      INTEGER,
  wsj        INTEGER,
  js         INTEGER,
  pcse       REAL
);
CREATE INDEX reconsidertable_key ON reconsidertable (username, reporttime, tcomtype);
CREATE INDEX reconsidertable_year ON reconsidertable (reporttime, expand7);

-- Litigation report rows: bookkeeping columns, then 32 counts.
CREATE TABLE telltable (
  id         INTEGER PRIMARY KEY,
  username   TEXT,
  reporttime TEXT,
  tcomtype   TEXT,
  usertype   TEXT COLLATE pinyin,
  xzqh       TEXT,
  expand2    TEXT,
  expand3    INTEGER,
  expand4    TEXT,
  expand5    TEXT,
  expand6    INTEGER,
  expand7    TEXT,
  sqjz       INTEGER,
  fyhys      INTEGER,
  wjfyzjys   INTEGER,
  xzzf       INTEGER,
  xjzfdbm    INTEGER,
  xjzf       INTEGER,
  sdjzfdbm   INTEGER,
  sdjzf      INTEGER,
  sjzfdbm    INTEGER,
  sbjxzjg    INTEGER,
  ysjgjbqt   INTEGER,
  yjtxzxwjg  INTEGER,
  fyjg       INTEGER,
  wc         INTEGER,
  qb         INTEGER,
  bf         INTEGER,
  cxzcjtxzxw INTEGER,
  bg         INTEGER,
  lxfdzz     INTEGER,
  qrhfhyx    INTEGER,
  qrwfhwx    INTEGER,
  bhssqq     INTEGER,
  pc         INTEGER,
  bypc       INTEGER,
  bhqs       INTEGER,
  ygzdcs     INTEGER,
  bggbyjtxzxw INTEGER,
  ys         INTEGER,
  zj         INTEGER,
  ysqt       INTEGER,
  xzpctj     INTEGER,
  wsj        INTEGER
);
CREATE INDEX telltable_key ON telltable (username, reporttime, tcomtype);
CREATE INDEX telltable_year ON telltable (reporttime, expand7);

-- Register of received or generated subordinate reports.
CREATE TABLE lowerapper (
  id          INTEGER PRIMARY KEY,
  username    TEXT,
  usertype    TEXT COLLATE pinyin,
  appeartime  TEXT,
  reportname  TEXT,
  reporttype  TEXT,
  unitspeople TEXT,
  fillpeople  TEXT,
  phone       TEXT,
  filltime    TEXT,
  expand3     INTEGER
);
CREATE INDEX lowerapper_key ON lowerapper (username, appeartime, reporttype);
CREATE INDEX lowerapper_year ON lowerapper (appeartime, reporttype);
