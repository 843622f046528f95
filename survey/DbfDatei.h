#pragma once
// dBase tables (".dbf"), read through shapelib's DBF API over the file's bytes in memory:
//
//   offset 4    number of records (32 bits)      offset 8   header length (16 bits)
//   offset 10   record length (16 bits)          offset 32  32-byte field descriptors up to the
//               terminator 0x0D: name (bytes 0..10, ending at a zero byte), type (byte 11),
//               width (byte 16)
//   then        the records, record length bytes each: byte 1 the deletion mark ("*"), the
//               fields from byte 2 in descriptor order
//
// Before shapelib sees the bytes, the header is checked against them: the header length holds
// the descriptors, the widths fit into the record, and the records announced are there. Records
// missing at the end of a cut file are reported, the complete ones read; bytes beyond the records
// the header counts (a count too small, a stray byte) are reported too. Deleted records are left
// out and counted. Memo fields hold only a block number of a separate memo file: they are listed
// but not imported. A table marked with the DOS code page 437 or 850 (byte 29) has its text
// read in that code page; any other is taken as Windows-1252.
#include "platform/BinIO.h"
#include "survey/Import.h"

#include <string>

namespace kestrum {

// The bytes of a ".dbf" file. `name` is the file as messages name it. Throws EinAusgabeFehler.
Importdatei LiesDbase(const Bytes& inhalt, const std::string& name);

}  // namespace kestrum
