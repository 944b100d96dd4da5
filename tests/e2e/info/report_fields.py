# Reads the status report named by the argument and prints one "path=value" line per string value, in
# document order; fails unless the file is one JSON object of the four members, in order, whose
# values are all strings.
import json
import sys
from collections import OrderedDict

with open(sys.argv[1], encoding="utf-8") as report_file:
    report = json.load(report_file, object_pairs_hook=OrderedDict)
if not isinstance(report, OrderedDict) or list(report) != ["Product", "Signature", "Status", "Threats"]:
    sys.exit("not the four members in order: %r" % (list(report) if isinstance(report, dict) else report))


def walk(path, value):
    if isinstance(value, dict):
        for key, item in value.items():
            walk(path + [key], item)
    elif isinstance(value, list):
        for index, item in enumerate(value):
            walk(path + [str(index)], item)
    elif isinstance(value, str):
        print("%s=%s" % (".".join(path), value))
    else:
        sys.exit("%s is no string: %r" % (".".join(path), value))


walk([], report)
