#pragma once

#include "db/baza.h"
#include "util/opcje.h"

// The path ("Host:DataBase" for a server, else the local file alone), the account and
// the character set UNICODE_FSS; built anew for every attempt. The account is SYSDBA with
// $TRAMBEL_DB_PASSWORD, or the installation's default password when that is not set; the
// password is never logged or shown.
ParametryPolaczenia ParametryPolaczeniaBazy(const OpcjeProgramu &opcje);
