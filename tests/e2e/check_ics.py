#!/usr/bin/python3
"""Checks a calendar file the program exported, with parsers of its own.

check_ics.py <file.ics> <expected.json>

expected.json: {"zone": "Europe/Budapest", "first": "2026-09-01", "until": "2027-06-15",
                "anchor": "2026-09-07" or null, "reminder": 0..15,
                "events": [{"summary": ..., "weekday": 0..4, "start": "8:00", "end": "8:45",
                            "week": "A" | "B" | null}, ...],
                "cancelled": 0.. (optional: lessons sent as cancelled), "sequence": n (optional),
                "stamp_now": true (optional: DTSTAMP is the moment of the check in UTC)}

Every expected event must occur on exactly the dates of its weekday (and week, counted in whole
weeks from the anchor Monday) from first to until, at its wall-clock times in the zone whatever the
clocks do; nothing else may occur. The file's own VTIMEZONE must give the same offsets as the
system's zone data at every occurrence. Every event has a SEQUENCE and a UID of its own; the file
has no METHOD (it is for importing, not a scheduling message).
"""
import datetime
import json
import sys
import zoneinfo

import icalendar
import recurring_ical_events


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def clock(text):
    hours, minutes = text.split(":")
    return datetime.time(int(hours), int(minutes))


def expected_dates(first, until, weekday, week, anchor):
    day = first
    while day <= until:
        if day.weekday() == weekday:
            if week is None:
                yield day
            else:
                monday = day - datetime.timedelta(days=day.weekday())
                weeks = (monday - anchor).days // 7
                if ("A" if weeks % 2 == 0 else "B") == week:
                    yield day
        day += datetime.timedelta(days=1)


def observances(calendar, zone_id):
    """The file's own VTIMEZONE as (onset in local time before it, offset after it), in order."""
    for component in calendar.walk("VTIMEZONE"):
        if str(component["TZID"]) != zone_id:
            continue
        result = []
        for sub in component.subcomponents:
            onset = sub.decoded("DTSTART")
            result.append((onset.replace(tzinfo=None), sub.decoded("TZOFFSETFROM"),
                           sub.decoded("TZOFFSETTO")))
        return sorted(result)
    fail("no VTIMEZONE for " + zone_id)


def own_offset(table, local):
    offset = table[0][1]
    for onset, before, after in table:
        if local >= onset:
            offset = after
    return offset


def main():
    raw = open(sys.argv[1], "rb").read()
    spec = json.load(open(sys.argv[2]))
    if b"\n" in raw.replace(b"\r\n", b""):
        fail("a line not ended by CRLF")
    for line in raw.split(b"\r\n"):
        if len(line) > 75:
            fail("a line longer than 75 octets: %r" % line)
        line.decode("utf-8")  # every physical line is whole UTF-8
    calendar = icalendar.Calendar.from_ical(raw.decode("utf-8"))
    zone = zoneinfo.ZoneInfo(spec["zone"])
    own_zone = observances(calendar, spec["zone"])
    first = datetime.date.fromisoformat(spec["first"])
    until = datetime.date.fromisoformat(spec["until"])
    anchor = datetime.date.fromisoformat(spec["anchor"]) if spec.get("anchor") else None

    if "METHOD" in calendar:
        fail("METHOD:%s without an ORGANIZER" % calendar["METHOD"])
    uids = [str(event["UID"]) for event in calendar.walk("VEVENT")]
    if len(uids) != len(set(uids)):
        fail("UIDs repeat: %s" % uids)
    cancelled = [e for e in calendar.walk("VEVENT") if str(e.get("STATUS", "")) == "CANCELLED"]
    if len(cancelled) != spec.get("cancelled", 0):
        fail("%d lessons cancelled, expected %d" % (len(cancelled), spec.get("cancelled", 0)))
    if len(uids) - len(cancelled) != len(spec["events"]):
        fail("%d events, expected %d" % (len(uids) - len(cancelled), len(spec["events"])))
    now = datetime.datetime.now(datetime.timezone.utc)
    for event in calendar.walk("VEVENT"):
        if "SEQUENCE" not in event:
            fail("no SEQUENCE in " + str(event["UID"]))
        if "sequence" in spec and int(event["SEQUENCE"]) != spec["sequence"]:
            fail("SEQUENCE %s, expected %d" % (event["SEQUENCE"], spec["sequence"]))
        stamp = event.decoded("DTSTAMP")
        if stamp.utcoffset() != datetime.timedelta(0):
            fail("DTSTAMP not in UTC: %s" % stamp)
        if spec.get("stamp_now") and abs((now - stamp).total_seconds()) > 600:
            fail("DTSTAMP %s, but it is %s UTC now" % (stamp, now))
        if str(event.get("STATUS", "")) == "CANCELLED":
            continue
        alarms = event.walk("VALARM")
        if spec["reminder"] == 0 and alarms:
            fail("an alarm without a reminder")
        if spec["reminder"] > 0:
            if len(alarms) != 1:
                fail("no alarm on " + str(event["SUMMARY"]))
            trigger = alarms[0].decoded("TRIGGER")
            if trigger != datetime.timedelta(minutes=-spec["reminder"]):
                fail("alarm %s before %s" % (trigger, event["SUMMARY"]))
        if not str(event["DESCRIPTION"]).endswith(". óra"):
            fail("description " + str(event["DESCRIPTION"]))

    start = datetime.datetime.combine(first, datetime.time(0, 0), zone)
    end = datetime.datetime.combine(until + datetime.timedelta(days=1), datetime.time(0, 0), zone)
    occurrences = [o for o in recurring_ical_events.of(calendar).between(start, end)
                   if str(o.get("STATUS", "")) != "CANCELLED"]
    by_summary = {}
    for occurrence in occurrences:
        by_summary.setdefault(str(occurrence["SUMMARY"]), []).append(occurrence)

    offsets = set()
    total = 0
    for expected in spec["events"]:
        found = by_summary.get(expected["summary"], [])
        want = list(expected_dates(first, until, expected["weekday"], expected["week"], anchor))
        got = sorted(o.decoded("DTSTART").astimezone(zone).date() for o in found)
        if got != want:
            missing = sorted(set(want) - set(got))[:5]
            extra = sorted(set(got) - set(want))[:5]
            fail("%s: %d occurrences, expected %d; missing %s, extra %s" %
                 (expected["summary"], len(got), len(want), missing, extra))
        for occurrence in found:
            begins = occurrence.decoded("DTSTART").astimezone(zone)
            ends = occurrence.decoded("DTEND").astimezone(zone)
            if begins.time() != clock(expected["start"]) or ends.time() != clock(expected["end"]):
                fail("%s on %s at %s-%s" % (expected["summary"], begins.date(), begins.time(),
                                             ends.time()))
            local = begins.replace(tzinfo=None)
            if own_offset(own_zone, local) != begins.utcoffset():
                fail("the file's VTIMEZONE gives %s on %s, the zone data %s" %
                     (own_offset(own_zone, local), local, begins.utcoffset()))
            offsets.add(begins.utcoffset())
        total += len(found)
    if total != len(occurrences):
        fail("%d occurrences nobody expected" % (len(occurrences) - total))
    if len(offsets) < 2 and spec.get("expect_dst", True):
        fail("the span crosses no change of the clocks")
    print("ok: %d events, %d occurrences" % (len(uids), total))


main()
