#!/usr/bin/env python3
"""Opens the screen page of a running campus app in headless Chromium and uses it as a person
would: clicks where a control is drawn and sees the picture and the side panel change.

    screen_page_browser.py CAMPUS_EXECUTABLE

Everything stays on 127.0.0.1: the app serves the page on a free loopback port and the browser
runs with its network features off.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import threading
import urllib.request
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

BOUND = 60  # seconds for each wait


def start_app(executable, sandbox):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    app = subprocess.Popen([executable, "--sandbox", sandbox, "--screen", "127.0.0.1:0"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    found = {}
    # Set once the address is printed, or once the app's output ends without it.
    told = threading.Event()

    def read():
        for line in app.stdout:
            sys.stdout.write("app: " + line)
            m = re.search(r"open (http://127\.0\.0\.1:\d+/) in a browser", line)
            if m and "address" not in found:
                found["address"] = m.group(1)
                told.set()
        told.set()

    threading.Thread(target=read, daemon=True).start()
    if not told.wait(BOUND) or "address" not in found:
        app.kill()
        raise SystemExit("the app did not print its screen address")
    return app, found["address"]


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-dev-shm-usage", "--user-data-dir=" + profile, "--window-size=1200,1000"]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root otherwise
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def frame(address):
    """The window as the app draws it, one pixel a point: (width, rows of (r, g, b))."""
    # Straight to the app on loopback, whatever proxy the environment names.
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    with opener.open(address + "frame.png?scale=1", timeout=BOUND) as answer:
        data = answer.read()
    pos, chunks, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if name == b"IHDR":
            width, height, _, kind = struct.unpack(">IIBB", body[:10])
        elif name == b"IDAT":
            chunks += body
        pos += 12 + length
    step = 4 if kind == 6 else 3
    raw, rows, previous = zlib.decompress(chunks), [], bytearray(width * step)
    for y in range(height):
        start = y * (width * step + 1)
        kind_of_filter, line = raw[start], bytearray(raw[start + 1:start + 1 + width * step])
        for i in range(len(line)):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return width, rows


def share(rows, box, test):
    """The share of the pixels in box (x, y, w, h) for which test(r, g, b) holds."""
    x0, y0, w, h = box
    hits = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if test(*rows[y][x]))
    return hits / float(w * h)


def blue(r, g, b):
    return b > 180 and r < 120 and b - r > 100


def dark(r, g, b):
    return r + g + b < 3 * 60


def click_at(driver, image, x, y):
    """A click at (x, y) points of the window as drawn, wherever the page has put the picture."""
    driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", image)
    box = driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()", image)
    points = driver.execute_script(
        "const s = document.getElementById('sharp').checked ? 2 : 1;"
        "return [arguments[0].naturalWidth / s, arguments[0].naturalHeight / s]", image)
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(box["left"] + x * box["width"] / points[0]),
                                            int(box["top"] + y * box["height"] / points[1]))
    actions.pointer_action.click()
    actions.perform()


def main():
    executable = sys.argv[1]
    with tempfile.TemporaryDirectory() as sandbox, tempfile.TemporaryDirectory() as profile:
        app, address = start_app(executable, sandbox)
        driver = None
        try:
            driver = browser(profile)
            driver.set_page_load_timeout(BOUND)
            wait = WebDriverWait(driver, BOUND)
            driver.get(address)
            image = driver.find_element(By.ID, "screen")
            status = driver.find_element(By.ID, "status")
            wait.until(lambda d: d.execute_script(
                "const i = arguments[0]; return i.complete && i.naturalWidth > 0", image))
            # The first page is the main tab shell on its chat list.
            wait.until(lambda d: "RecentViewController" in d.find_element(By.ID, "controllers").text)
            assert "搜索" in driver.find_element(By.ID, "views").text, "the side panel lists the search field"
            first = image.get_attribute("src")

            # The tab bar shows an icon above each title, the selected one (the chats) in blue,
            # the others not; no page is black under the clock.
            _, rows = frame(address)
            assert share(rows, (24, 624, 26, 26), blue) > 0.05, "the selected tab's icon is drawn in blue"
            assert share(rows, (324, 624, 26, 26), lambda r, g, b: r + g + b < 3 * 160) > 0.05, \
                "the Me tab's icon is drawn"
            assert share(rows, (324, 624, 26, 26), blue) < 0.02, "an unselected tab's icon is not blue"
            assert share(rows, (0, 0, 375, 20), dark) < 0.2, "the status bar is not black"

            # A click on the last tab (Me, at the bottom right) shows its page, drawn and listed,
            # with its own light background, not a black one.
            click_at(driver, image, 337, 655)
            wait.until(lambda d: "MeViewController" in d.find_element(By.ID, "controllers").text)
            wait.until(lambda d: image.get_attribute("src") != first)
            wait.until(lambda d: share(frame(address)[1], (324, 624, 26, 26), blue) > 0.05)
            wait.until(lambda d: share(frame(address)[1], (0, 330, 375, 250), dark) < 0.05)

            # The app list (fourth tab).
            click_at(driver, image, 262, 655)
            wait.until(lambda d: "AppListViewController" in d.find_element(By.ID, "controllers").text)

            # A system action from the side panel.
            driver.find_element(By.ID, "network").click()
            wait.until(lambda d: "network off" in status.text)
            print("the screen page works in the browser")
        finally:
            if driver is not None:
                driver.quit()
            app.terminate()
            try:
                app.wait(timeout=10)
            except subprocess.TimeoutExpired:
                app.kill()


if __name__ == "__main__":
    main()
