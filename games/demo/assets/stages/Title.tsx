<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="Title" tilewidth="16" tileheight="16" tilecount="186" columns="16">
 <image source="Title-tiles.png" width="256" height="192"/>
</tileset>
