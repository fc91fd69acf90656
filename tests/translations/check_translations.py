#!/usr/bin/env python3
"""Every text of src/ has a finished translation in each translations/*.ts, and each .ts holds no
text that src/ no longer has: lupdate updates a scratch copy of the file, which is then read.

Usage: check_translations.py LUPDATE SOURCE_DIR [LUPDATE OPTION ...]
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%\d+")


def text_of(element):
    # lupdate writes a carriage return as <byte value="xd"/>.
    if element is None:
        return ""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def problems_of(ts_file):
    problems = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            where = f"{name}: {source!r}"
            if kind in ("vanished", "obsolete"):
                problems.append(f"no longer in the sources: {where}")
            elif kind == "unfinished" or translation is None:
                problems.append(f"not translated: {where}")
            elif not text_of(translation).strip() and source.strip():
                problems.append(f"empty translation: {where}")
            elif sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text_of(translation))):
                problems.append(f"placeholders differ: {where} -> {text_of(translation)!r}")
    return problems


def main():
    lupdate, source_dir, options = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    ts_files = sorted((source_dir / "translations").glob("*.ts"))
    if not ts_files:
        print("no translations/*.ts")
        return 1
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for ts_file in ts_files:
            copy = pathlib.Path(scratch) / ts_file.name
            shutil.copyfile(ts_file, copy)
            run = subprocess.run([lupdate, *options, str(source_dir / "src"), "-ts", str(copy)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(run.stdout + run.stderr)
                return 1
            problems = problems_of(copy)
            for problem in problems:
                print(f"{ts_file.name}: {problem}")
            failed = failed or bool(problems)
    if failed:
        print("Take new texts in with `ninja korbalo_lupdate` (in the build directory), then translate them in translations/*.ts.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
