#!/usr/bin/env python3
"""The layer check: the tree passes; each kind of wrong include, put into a small tree that has
the tree's CMakeLists.txt files (the layers) and one source file, fails with a line naming it,
while the allowed ones beside it pass."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

REPO = pathlib.Path(__file__).resolve().parents[2]
CHECK = REPO / ".ci" / "check_layers"

CASES = [
    # (file, include line, fails)
    ("src/shell/dialogs.cpp", '#include "programs/declar/declar.hpp"', True),
    ("src/formats/record.hpp", '#include "shell/session.hpp"', True),
    ("src/formats/record.hpp", '#include "../shell/session.hpp"', True),
    ("src/formats/record.hpp", "#include <shell/session.hpp>", True),
    ("src/formats/record.hpp", '#include "platform/screen/video_buffer.hpp"', True),
    ("src/preview/printed_page.cpp", '#include "platform/dos/files.hpp"', True),
    ("src/formats/record.hpp", '#include "kit/menu_box.hpp"', True),
    ("src/platform/text/cp866.hpp", '#include "platform/dos/files.hpp"', True),
    ("src/platform/dos/files.hpp", '#include "platform/screen/tty.hpp"', True),
    ("src/platform/result/result.hpp", '#include "platform/text/digits.hpp"', True),
    ("src/programs/notepd/notepd.cpp", '#include "programs/dolist/dolist.hpp"', True),
    ("src/printing/print_menu.cpp", '#include "programs/declar/form_editor.hpp"', True),
    ("src/programs/notepd/notepd.cpp", '#include "shell/shell_host.hpp"', True),
    ("src/programs/optset/window.cpp", '#include "platform/screen/backend.hpp"', True),
    ("src/shell/dialogs.cpp", '#include "mkroot/demo_root.hpp"', True),
    ("src/kit/menu_box.cpp", '#include "customs/decimal_text.hpp"', True),
    ("src/programs/declar/x.cpp", '#include "../declar/form_editor.hpp"', True),
    ("src/programs/declar/x.cpp", '#include "no_such_header.hpp"', True),
    ("tests/kit/menu_box_test.cpp", '#include "printing/print_menu.hpp"', True),
    ("tests/programs/notepd/notepd_test.cpp", "#include <programs/dolist/dolist.hpp>", True),
    ("tests/programs/ratset/ratset_test.cpp", '#include "shell/session.hpp"', True),
    ("fuzz/settings_file.cpp", '#include "app/command_line.hpp"', True),
    ("src/programs/declar/print.cpp", '#include "printing/print_menu.hpp"', False),
    ("src/programs/tarsel/tarsel.cpp", '#include "tariff_tree/tree_browser.hpp"', False),
    ("src/programs/optset/window.hpp", '#include "platform/screen/video_buffer.hpp"', False),
    ("src/programs/dolist/dolist.cpp", '#include "formats/declaration_file.hpp"', False),
    ("src/preview/printed_page.cpp", '#include "platform/result/result.hpp"', False),
    ("src/shell/dialogs.cpp", '#include "kit/mouse_policy.hpp"', False),
    ("src/shell/dialogs.cpp", "#include <vector>", False),
    ("src/main.cpp", '#include "app/command_line.hpp"', False),
    ("tests/programs/notepd/notepd_test.cpp", '#include "programs/notepd/notepd.hpp"', False),
    ("tests/programs/notepd/notepd_test.cpp", "#include <gtest/gtest.h>", False),
    ("fuzz/settings_file.cpp", '#include "formats/settings_file.hpp"', False),
]


def run(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


def layers_only(root):
    """A tree holding the repository's CMakeLists.txt files and nothing else."""
    for cmake in [REPO / "CMakeLists.txt"] + [
            p for top in ("src", "tests", "bench", "fuzz") for p in (REPO / top).rglob("CMakeLists.txt")]:
        copy = root / cmake.relative_to(REPO)
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy(cmake, copy)


def main():
    failures = []
    tree = run(REPO)
    if tree.returncode != 0:
        failures.append("the source tree does not pass:\n" + tree.stdout)
    for file, include, fails in CASES:
        with tempfile.TemporaryDirectory() as root:
            root = pathlib.Path(root)
            layers_only(root)
            path = root / file
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(f"{include}\n#include <vector>\n")
            result = run(root)
            if (result.returncode != 0) != fails:
                failures.append(f"{file} with {include}: exit {result.returncode}, "
                                f"expected {'failure' if fails else 'success'}\n{result.stdout}")
            elif fails and f"{file}:1:" not in result.stdout:
                failures.append(f"{file} with {include}: the report does not name it\n"
                                + result.stdout)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
