"""The records of clip files, written and read without the program: id, name length, name
(Windows-1252), data size and data, little-endian, one after another, no header."""
import struct

ID = struct.Struct("<I")
NAME_LENGTH = struct.Struct("<h")
SIZE = struct.Struct("<i")


def record(format_id, name, data):
    raw = name.encode("cp1252")
    return ID.pack(format_id) + NAME_LENGTH.pack(len(raw)) + raw + SIZE.pack(len(data)) + data


def read_records(data):
    """(id, name, data) of each record; the data of the last one as far as the bytes reach, so that
    a file being written shows what it holds so far."""
    position = 0
    while position + ID.size + NAME_LENGTH.size + SIZE.size <= len(data):
        (format_id,) = ID.unpack_from(data, position)
        (length,) = NAME_LENGTH.unpack_from(data, position + ID.size)
        name_at = position + ID.size + NAME_LENGTH.size
        name = data[name_at:name_at + length].decode("cp1252")
        (size,) = SIZE.unpack_from(data, name_at + length)
        start = name_at + length + SIZE.size
        yield format_id, name, data[start:start + size]
        position = start + size
