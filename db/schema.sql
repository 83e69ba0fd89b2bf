-- Trambel database schema, Firebird 3, SQL dialect 3.
-- The database is created with the default character set UTF8 (trambel-initdb does so);
-- the program connects with UNICODE_FSS. IDs come from the generators below: the program
-- always supplies ID itself, so there are no triggers.

create table PRACOWNICY (
  ID        integer not null,
  NAZWISKO  varchar(64) not null,
  LOGIN     varchar(16) not null,
  HASLO     char(32) not null,
  UPRAW     varchar(8),
  AKTYW     char(1),
  constraint PK_PRACOWNICY primary key (ID),
  constraint UNQ_PRACOWNICY_LOGIN unique (LOGIN)
);

create table KLIENCI (
  ID       integer not null,
  NAZWA    varchar(64),
  ADRES    varchar(256),
  EMAIL    varchar(32),
  KONTAKT  varchar(32),
  OPIS     varchar(512),
  constraint PK_KLIENCI primary key (ID)
);

create table ZLECENIA (
  ID            integer not null,
  KLIENT_ID     integer not null,
  PRACOWNIK_ID  integer not null,
  NAZWA         varchar(64),
  DATAU         date,
  DATAZ         date,
  TERMIN        date,
  KATEGORIA     varchar(16),
  STATUS        char(1) not null,
  KOSZT         numeric(18,2),
  -- the edit lock: 0 or null is free; no foreign key, since unlocking writes 0
  BLOKUSER      integer,
  constraint PK_ZLECENIA primary key (ID),
  constraint FK_ZLECENIA_KLIENCI foreign key (KLIENT_ID) references KLIENCI (ID),
  constraint FK_ZLECENIA_PRACOWNICY foreign key (PRACOWNIK_ID) references PRACOWNICY (ID)
);

create table ARKUSZE (
  ID              integer not null,
  ZLECENIE_ID     integer,
  A1_MATERIALY    blob sub_type 0,
  A2_ROBOTA       blob sub_type 0,
  A3_KSCALONE     blob sub_type 0,
  A4_KOSZTYSTALE  blob sub_type 0,
  A5_KOSZTORYS    blob sub_type 0,
  A6_ZESTAWIENIE  blob sub_type 0,
  A7_ROZBICIE     blob sub_type 0,
  constraint PK_ARKUSZE primary key (ID),
  constraint UNQ_ARKUSZE_ZLECENIE unique (ZLECENIE_ID),
  -- deleting an estimate takes its sheets with it
  constraint FK_ARKUSZE_ZLECENIA foreign key (ZLECENIE_ID) references ZLECENIA (ID) on delete cascade
);

create table DB_USLUGI (
  ID     integer not null,
  NAZWA  varchar(64),
  JM     varchar(8),
  TYPMR  char(1),
  constraint PK_DB_USLUGI primary key (ID)
);

create table DB_DOSTAWCY (
  ID     integer not null,
  NAZWA  varchar(64),
  TYPMR  char(1),
  constraint PK_DB_DOSTAWCY primary key (ID)
);

create table DB_CENNIK (
  ID           integer not null,
  USLUGA_ID    integer not null,
  DOSTAWCA_ID  integer not null,
  CENA         numeric(18,2),
  TYPMR        char(1) not null,
  constraint PK_DB_CENNIK primary key (ID),
  constraint FK_DB_CENNIK_USLUGI foreign key (USLUGA_ID) references DB_USLUGI (ID),
  constraint FK_DB_CENNIK_DOSTAWCY foreign key (DOSTAWCA_ID) references DB_DOSTAWCY (ID)
);

create table DB_ETAPY (
  ID     integer not null,
  NAZWA  varchar(32),
  KOLEJ  integer,
  constraint PK_DB_ETAPY primary key (ID)
);

create table DB_KSCALONE1 (
  ID       integer not null,
  ETAP_ID  integer not null,
  NAZWA    varchar(32),
  JM       varchar(8),
  AUTO     char(1),
  KOLEJ    integer,
  constraint PK_DB_KSCALONE1 primary key (ID),
  -- a deleted stage leaves no groups behind
  constraint FK_DB_KSCALONE1_ETAPY foreign key (ETAP_ID) references DB_ETAPY (ID) on delete cascade
);

create table DB_KSCALONE2 (
  ID               integer not null,
  DB_KSCALONE1_ID  integer not null,
  USLUGA_ID        integer not null,
  NAZWA            varchar(32),
  MNOZNIK          numeric(18,2),
  KOLEJ            integer,
  constraint PK_DB_KSCALONE2 primary key (ID),
  -- a deleted group leaves no positions behind
  constraint FK_DB_KSCALONE2_KSCALONE1 foreign key (DB_KSCALONE1_ID) references DB_KSCALONE1 (ID) on delete cascade,
  constraint FK_DB_KSCALONE2_USLUGI foreign key (USLUGA_ID) references DB_USLUGI (ID)
);

create table DB_KOSZTYSTALE (
  ID      integer not null,
  NAZWA   varchar(32),
  STAWKA  numeric(18,2),
  JM      varchar(8),
  KOLEJ   integer,
  constraint PK_DB_KOSZTYSTALE primary key (ID)
);

create table PARAMETRY (
  ID       integer not null,
  GRUPA    varchar(16),
  NAZWA    varchar(16),
  WARTOSC  varchar(64),
  constraint PK_PARAMETRY primary key (ID),
  constraint UNQ_PARAMETRY_GRUPA_NAZWA unique (GRUPA, NAZWA)
);

create generator GEN_PRACOWNICY_ID;
create generator GEN_KLIENCI_ID;
create generator GEN_ZLECENIA_ID;
create generator GEN_ARKUSZE_ID;
create generator GEN_DB_USLUGI_ID;
create generator GEN_DB_DOSTAWCY_ID;
create generator GEN_DB_CENNIK_ID;
create generator GEN_DB_ETAPY_ID;
create generator GEN_DB_KSCALONE1_ID;
create generator GEN_DB_KSCALONE2_ID;
create generator GEN_DB_KOSZTYSTALE_ID;
create generator GEN_PARAMETRY_ID;

-- Filters and orders of the lists and of sheet generation (foreign keys have their own).
create index IX_PRACOWNICY_AKTYW on PRACOWNICY (AKTYW);
create index IX_ZLECENIA_STATUS on ZLECENIA (STATUS);
create index IX_ZLECENIA_KATEGORIA on ZLECENIA (KATEGORIA);
create index IX_DB_USLUGI_TYPMR_NAZWA on DB_USLUGI (TYPMR, NAZWA);
create index IX_DB_DOSTAWCY_TYPMR_NAZWA on DB_DOSTAWCY (TYPMR, NAZWA);
create index IX_DB_CENNIK_TYPMR on DB_CENNIK (TYPMR);
create descending index IX_DB_CENNIK_USLUGA_CENA on DB_CENNIK (USLUGA_ID, CENA);
create index IX_DB_ETAPY_KOLEJ on DB_ETAPY (KOLEJ);
create index IX_DB_KSCALONE1_ETAP_KOLEJ on DB_KSCALONE1 (ETAP_ID, KOLEJ);
create index IX_DB_KSCALONE2_GRUPA_KOLEJ on DB_KSCALONE2 (DB_KSCALONE1_ID, KOLEJ);
create index IX_DB_KOSZTYSTALE_KOLEJ on DB_KOSZTYSTALE (KOLEJ);
